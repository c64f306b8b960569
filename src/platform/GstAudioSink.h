#pragma once
// The audio sink every player sends its sound to, chosen by one setting.

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

typedef struct _GstElement GstElement;
typedef struct _GstPad GstPad;

namespace platform {

// The sink element a setting names ("auto", "pulse", "alsa", "fake" or the element's name);
// autoaudiosink for anything else.
QString audioSinkElement(const QString& setting);

// A new sink as the setting names it, TONEQUILL_AUDIO_SINK when the setting is empty;
// autoaudiosink when that element is missing. A fake sink keeps to the clock only in real time.
// Null when not even autoaudiosink can be made. A sink that is or may pick a pulse sink first
// opens the process's own connection to the sound server, kept until exit (see AudioVolume).
GstElement* makeAudioSink(const QString& setting, bool realTime);

// A filter for decoded sound that joins the decoders' small frames into larger buffers, so the
// threads down to the sound server wake less often; null when the element is missing.
GstElement* makeAudioGatherer();

// A player's volume, put where a change is heard soonest. A sink with a stream volume of its own
// (pulsesink) hands it to the sound server, which applies it to the sound it already holds; any
// other sink plays what a volume element ahead of it let through, a buffer's time later. One of
// the two carries the level and the other stays at 1.0. An autoaudiosink makes its real sink as
// it starts and drops it as it stops; the level moves with it. A sink with a stream volume opens
// a new stream for each start and each new format, and the sound server may give it a level of
// its own (pulsesink hands over a stored level with its first stream only); every new stream
// gets the level before its first sample. Safe from any thread: a pulse sink gets a level only
// while makeAudioSink's connection keeps the main loop all pulse sinks share; until then the
// volume element carries it.
class AudioVolume : public std::enable_shared_from_this<AudioVolume> {
public:
    // Follows `sink` (or the sink it makes, for a bin) with `element`, a volume element ahead of
    // it, as the fallback. Starts at 1.0.
    static std::shared_ptr<AudioVolume> follow(GstElement* element, GstElement* sink);
    ~AudioVolume();
    AudioVolume(const AudioVolume&) = delete;
    AudioVolume& operator=(const AudioVolume&) = delete;

    // A linear factor.
    void set(double linear);

private:
    explicit AudioVolume(GstElement* element);
    static void onSinkAdded(GstElement*, GstElement* kid, void* data);
    static void onSinkRemoved(GstElement*, GstElement* kid, void* data);
    struct CarrierWatch;  // sees each new stream of the carrier
    // Both under the lock.
    void carryBy(GstElement* sink);
    void applyLocked();

    std::mutex mutex_;
    GstElement* element_;
    GstElement* carrier_ = nullptr;  // the sink with the stream volume, while there is one
    bool carrierShared_ = false;     // it shares the sound server's main loop with other sinks
    GstPad* carrierPad_ = nullptr;   // its input, watched for new streams
    unsigned long carrierProbe_ = 0;
    std::atomic<bool> newStream_ = false;  // a format came; the stream for it has had no sample yet
    double linear_ = 1.0;
};

}  // namespace platform
