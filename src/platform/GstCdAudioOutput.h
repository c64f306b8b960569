#pragma once
// The CD device's sound through GStreamer: a reader thread with a libcdio handle of its own
// reads the audio sectors and feeds them to appsrc, then to the audio sink every player uses
// (GstAudioSink.h). How far the sound got is the pipeline's position.

#include "platform/CdAudioOutput.h"

#include <atomic>
#include <thread>

typedef struct _GstElement GstElement;

namespace platform {

class GstCdAudioOutput : public CdAudioOutput {
public:
    struct Options {
        QString audioSink;  // empty means TONEQUILL_AUDIO_SINK
        bool realTime = true;
    };

    GstCdAudioOutput();
    explicit GstCdAudioOutput(const Options& options);
    ~GstCdAudioOutput() override;

    bool start(const QString& source, const std::vector<CdSectorRun>& runs) override;
    qint64 playedSectors() const override;
    bool finished() const override { return ended_.load() || failed_.load(); }
    void stop() override;

    // Sectors the reader hands over at a time (a third of a second).
    static constexpr int SectorsPerBuffer = 25;

private:
    struct Bridge;
    void read(const QString& source, const std::vector<CdSectorRun>& runs);
    void release();

    Options options_;
    GstElement* pipeline_ = nullptr;
    GstElement* appsrc_ = nullptr;
    std::thread reader_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> ended_{false};   // the sink has played the last sector
    std::atomic<bool> failed_{false};  // the sound broke off; it stays where it got to
    qint64 total_ = 0;
    mutable qint64 played_ = 0;
};

}  // namespace platform
