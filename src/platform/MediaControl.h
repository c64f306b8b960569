#pragma once
// The playback control: one clip at a time, played, paused, measured and positioned.

#include "platform/FileLook.h"

#include <QObject>
#include <QString>

class QWidget;

namespace platform {

class MediaControl : public QObject {
    Q_OBJECT
public:
    enum PlayState { Stopped = 0, Paused = 1, Playing = 2 };
    static constexpr int MinVolume = -6000, MaxVolume = 0;
    static constexpr int MinBalance = -5000, MaxBalance = 5000;

    using QObject::QObject;
    // Loads a local file without waiting for its disk: the file name is set at once and the file
    // is looked at elsewhere. A file that cannot be loaded, or is known to bring the player down,
    // is then given up quietly (no file name, stopped, no end of media). False at once only for a
    // path that names no local file at all.
    virtual bool setFileName(const QString& path) = 0;
    virtual QString fileName() const = 0;
    // Gives up the clip: the file name is empty afterwards.
    virtual void unload() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // 2 playing, 1 paused, any other value not playing.
    virtual int playState() const = 0;
    virtual double currentPosition() const = 0;
    virtual void setCurrentPosition(double seconds) = 0;
    // Seconds, known without playing; 0 until the file has been measured, a moment after
    // setFileName.
    virtual double duration() const = 0;
    // Hundredths of a decibel, -6000..0; -6000, the lowest level, is silence.
    virtual void setVolume(int hundredthsDb) = 0;
    // -5000 (left) .. 5000 (right).
    virtual void setBalance(int balance) = 0;
    // The widget that shows video, or nullptr for an audio-only control.
    virtual QWidget* videoWidget() { return nullptr; }
signals:
    // Once per clip played to its end; never for a replaced, stopped or broken clip (one that
    // fails, or does not move on while playing).
    void endOfMedia(int reason);
    // After every change of playState(), so that what shows the state need not poll for it.
    void playStateChanged();
    // What the look at the loaded file found: its last bytes (where its tag lies) soon after the
    // load, then its play time. Never for a file since replaced.
    void fileLooked(const platform::FileLook& look);
};

}  // namespace platform
