#pragma once
// A scripted playback control: no sound, time moves only when a test says so.

#include "platform/MediaControl.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>

namespace testing_support {

class FakeMediaControl : public platform::MediaControl {
public:
    // Length of a clip whose path has no scripted duration.
    static constexpr double DefaultDuration = 180.0;

    FakeMediaControl();

    // The script, shared by every control (players make their own controls): a clip's length,
    // and paths that cannot be loaded. Reset by installExtraDoubles.
    static void setDuration(const QString& path, double seconds);
    static void failLoad(const QString& path);
    static void resetScript();

    // Controls made since the last reset, oldest first (destroyed ones are null).
    static QList<QPointer<FakeMediaControl>> created();
    // The most recently made control still alive, or nullptr.
    static FakeMediaControl* last();

    // Calls in order: "setFileName /a.mp3", "play", "pause", "stop", "unload",
    // "setCurrentPosition 12", "setVolume -3000", "setBalance 0".
    QStringList calls;
    int volume = 0;
    int balance = 0;

    // Time passes: while playing the position moves on; reaching the end finishes the clip.
    void advance(double seconds);
    // Plays the clip to its end: position at the end, stopped, endOfMedia once.
    // Only a playing clip can finish; returns whether it did.
    bool finish();

    bool setFileName(const QString& path) override;
    QString fileName() const override { return fileName_; }
    void unload() override;
    void play() override;
    void pause() override;
    void stop() override;
    int playState() const override { return state_; }
    double currentPosition() const override { return position_; }
    void setCurrentPosition(double seconds) override;
    double duration() const override { return duration_; }
    void setVolume(int hundredthsDb) override;
    void setBalance(int value) override;

private:
    void setState(int state);
    QString fileName_;
    int state_ = Stopped;
    double position_ = 0;
    double duration_ = 0;
};

}  // namespace testing_support
