#pragma once
// The playback control over GStreamer's playbin. Audio runs through a bin of our own (volume,
// panorama, the sink picked by TONEQUILL_AUDIO_SINK); video, when enabled, is converted (and
// scaled down to the size it is shown at) by the pipeline and handed over by an appsink to a
// VideoWidget. All calls and signals belong to the UI thread; GStreamer's messages and frames
// are handed over to it as queued calls, whatever Qt's event dispatcher. No call reads the file
// or waits for the pipeline's streaming threads, which may sit in a read from a disk that stopped
// answering: a file is checked and timed on a thread of its own (a play asked for meanwhile
// starts once the check is done), changes of state and seeks run on a thread of the pipeline's
// own, and a stopped, replaced or unloaded clip's pipeline is let go of, stopped and freed there,
// never waited for.

#include "platform/MediaControl.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class VideoWidget;
struct GstBridge;

class GstMediaControl : public MediaControl {
    Q_OBJECT
public:
    struct Options {
        bool video = false;
        // Audio sink setting ("auto", "pulse", "alsa", "fake" or the element's name); empty
        // means TONEQUILL_AUDIO_SINK.
        QString audioSink;
        // False lets a fake audio sink and the video sink run as fast as they can, which
        // only tests and benchmarks want.
        bool realTime = true;
        // Milliseconds of a steady clock, for the stall check; the system's when empty.
        std::function<qint64()> clock;
    };

    // A clip that has not moved on for this long while its pipeline runs is taken for one that
    // cannot be played: some broken files leave playbin playing at 0 for ever without an error.
    static constexpr qint64 StallMs = 5000;
    // Starting a clip (up to the pipeline running) is bounded apart, far above what a slow disk
    // or a busy machine needs: MIDI's synthesizer first loads its sound font (141.5 MiB: 7.4 s
    // from a 20 MB/s disk, 16 s on a core shared with four busy processes).
    static constexpr qint64 StartMs = 60000;

    GstMediaControl();
    explicit GstMediaControl(const Options& options, QObject* parent = nullptr);
    ~GstMediaControl() override;

    bool setFileName(const QString& path) override;
    QString fileName() const override { return fileName_; }
    void unload() override;
    void play() override;
    void pause() override;
    void stop() override;
    int playState() const override { return state_; }
    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    double duration() const override { return duration_; }
    void setVolume(int hundredthsDb) override;
    void setBalance(int balance) override;
    // The video area; the first call turns video output on for a control made without it.
    QWidget* videoWidget() override;

    // Hundredths of a decibel (clamped to -6000..0) as a linear factor: 10^(v/2000), except
    // that -6000 (the lowest level, "mute") is silence.
    static double linearVolume(int hundredthsDb);
    // Balance (clamped to -5000..5000) as audiopanorama's -1..1.
    static double panorama(int balance);
    // The sink element a setting names; autoaudiosink for anything else.
    static QString audioSinkElement(const QString& setting);

    // The stall check, run once a second while playing: a clip whose position has not changed
    // for StallMs since its pipeline ran, or whose pipeline has not run StartMs after it began
    // to start, stops as a broken one does (no end of media).
    void checkProgress();

    // Waits until every pipeline let go of so far is freed.
    static void waitForPipelinesLetGo();

private:
    friend struct GstBridge;
    struct Engine;

    // Checks the file, tells its kind and measures it on a thread of its own; one check of a file
    // at a time, whoever asks.
    void startCheck();
    void onChecked(quint64 load, bool playable, bool midi);
    // What the look found: the tag's bytes, then the play time.
    void onLooked(quint64 load, const FileLook& look);
    bool ensurePipeline();
    // Cuts the pipeline off from this control and hands it over to be stopped and freed
    // elsewhere; the next play builds a new one. A play of the same file waits until it is freed.
    void letGoOfPipeline();
    // Lets go of the pipeline and forgets the clip's playback; messages and frames on their way
    // become stale.
    void halt();
    void startPreroll();
    // The start once the file is checked and nothing it waits for is busy.
    void prerollWhenReady();
    // What a start must wait for before it builds a pipeline; empty when nothing.
    QByteArray waitsFor() const;
    void onStateChanged(quint64 generation, int state, int result);
    void onSeekDone(quint64 generation, quint64 ticket);
    void onPrerolled();
    // Sets the prerolled pipeline playing; the stall is counted from here.
    void run();
    void finishClip();
    void fail();
    void seek(double seconds);
    void applyVolume();
    void applyBalance();
    void clearVideo();
    void showPendingFrame();
    void handleMessage(void* message, quint64 generation);
    void postFrame(QImage frame);
    // The picture's display size (pixel aspect applied) and the widget's area: the pipeline
    // scales each frame down to fit the area with its shape kept. Either thread.
    void setVideoSource(QSize size);
    void setVideoArea(QSize size);
    void fitVideoLocked();
    void watchVideoWidget();
    // Makes every message and frame already on its way stale.
    void newGeneration() { ++generation_; }

    Options options_;
    std::unique_ptr<Engine> engine_;
    QTimer* progressTimer_;
    // Where the running clip last was, and since when.
    std::optional<std::pair<double, qint64>> progress_;
    qint64 startedAt_ = 0;  // when the pipeline began to start
    QPointer<VideoWidget> videoWidget_;

    QString fileName_;
    QByteArray uri_;
    double duration_ = 0;   // 0 until measured
    bool checked_ = false;  // the file passed its check and midi_ is known
    bool midi_ = false;     // a MIDI song: its synthesizer loads a sound font as it starts
    quint64 load_ = 0;      // the file set last; a check's news for an earlier one is stale
    struct CheckLink;
    std::shared_ptr<CheckLink> checkLink_;  // what checks reach this control through
    QObject* checkWaits_;                   // context of a check waiting for an earlier one
    int state_ = Stopped;
    int volume_ = MaxVolume;
    int balance_ = 0;
    bool starting_ = false;   // prerolling towards pause or play
    bool prerolled_ = false;  // the pipeline holds the clip in PAUSED or PLAYING
    std::optional<double> pendingSeek_;  // for when the clip is prerolled
    std::optional<double> seekTarget_;   // sent to the worker, not done yet
    quint64 seekTicket_ = 0;
    mutable double lastPosition_ = 0;
    std::atomic<quint64> generation_{0};

    // Latest decoded frame, from the streaming thread to the UI thread.
    std::mutex frameMutex_;
    QImage pendingFrame_;
    bool frameQueued_ = false;

    // What the video is scaled to, from the streaming thread's caps and the UI thread's area.
    std::mutex fitMutex_;
    QSize videoSource_;
    QSize videoArea_;
    QSize videoFitted_;
};

}  // namespace platform
