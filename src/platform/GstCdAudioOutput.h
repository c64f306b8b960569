#pragma once
// The CD device's sound through GStreamer: a reader thread with a libcdio handle of its own
// reads the audio sectors and feeds them to appsrc, then to the audio sink every player uses
// (GstAudioSink.h). How far the sound got is the pipeline's position. A drive that stops answering
// holds the reader in its read: stopping silences the pipeline at once and leaves the reader to end
// on its own; a new start from the same drive or image reads only once that reader has ended.

#include "platform/CdAudioOutput.h"

#include <atomic>
#include <functional>
#include <memory>

typedef struct _GstElement GstElement;

namespace platform {

class GstCdAudioOutput : public CdAudioOutput {
public:
    struct Options {
        QString audioSink;  // empty means TONEQUILL_AUDIO_SINK
        bool realTime = true;
        // Called on the reader's thread before each read, with the read's first sector.
        std::function<void(int)> beforeRead;
    };

    GstCdAudioOutput();
    explicit GstCdAudioOutput(const Options& options);
    ~GstCdAudioOutput() override;

    bool start(const QString& source, const std::vector<CdSectorRun>& runs) override;
    qint64 playedSectors() const override;
    bool finished() const override;
    void stop() override;

    // Sectors the reader hands over at a time (a third of a second).
    static constexpr int SectorsPerBuffer = 25;

private:
    struct Bridge;
    struct Feed;
    static void read(const std::shared_ptr<Feed>& feed, const QString& source, const std::vector<CdSectorRun>& runs,
                     const std::function<void(int)>& beforeRead);
    void release();

    Options options_;
    GstElement* pipeline_ = nullptr;
    std::shared_ptr<Feed> feed_;         // what the reader shares; it may outlive this output
    std::atomic<bool> ended_{false};     // the sink has played the last sector
    std::atomic<bool> failed_{false};    // the sound broke off; it stays where it got to
    qint64 total_ = 0;
    mutable qint64 played_ = 0;
};

}  // namespace platform
