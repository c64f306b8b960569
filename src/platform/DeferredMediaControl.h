#pragma once
// A player whose real control is made with the first file set on it (or the first request for its
// video area), so that a player made at start-up loads no media code. Until then it keeps the
// volume and balance and plays nothing; afterwards it hands every call to the real control and
// passes on its signals. When no real control can be made, every file fails to open.

#include "platform/MediaControl.h"
#include "platform/ModuleLoader.h"

#include <functional>
#include <memory>

namespace platform {

class DeferredMediaControl : public MediaControl {
    Q_OBJECT
public:
    using Maker = MadeOnFirstUse<MediaControl>::Maker;

    explicit DeferredMediaControl(Maker make, QObject* parent = nullptr);
    ~DeferredMediaControl() override;

    bool setFileName(const QString& path) override;
    QString fileName() const override;
    void unload() override;
    void play() override;
    void pause() override;
    void stop() override;
    int playState() const override;
    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    double duration() const override;
    void setVolume(int hundredthsDb) override;
    void setBalance(int balance) override;
    QWidget* videoWidget() override;

    // The real control, once made.
    MediaControl* real() const { return real_.ifMade(); }

private:
    // Makes the real control on the first call; false when there is none.
    bool ensureReal();

    MadeOnFirstUse<MediaControl> real_;
    int volume_ = MaxVolume;
    int balance_ = 0;
};

}  // namespace platform
