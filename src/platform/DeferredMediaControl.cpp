#include "platform/DeferredMediaControl.h"

namespace platform {

DeferredMediaControl::DeferredMediaControl(Maker make, QObject* parent) : MediaControl(parent), make_(std::move(make)) {}

DeferredMediaControl::~DeferredMediaControl() = default;

bool DeferredMediaControl::ensureReal()
{
    if (!tried_) {
        tried_ = true;
        real_ = make_ ? make_() : nullptr;
        if (real_) {
            real_->setVolume(volume_);
            real_->setBalance(balance_);
            connect(real_.get(), &MediaControl::endOfMedia, this, &MediaControl::endOfMedia);
            connect(real_.get(), &MediaControl::playStateChanged, this, &MediaControl::playStateChanged);
        }
    }
    return real_ != nullptr;
}

bool DeferredMediaControl::setFileName(const QString& path)
{
    return ensureReal() && real_->setFileName(path);
}

QString DeferredMediaControl::fileName() const
{
    return real_ ? real_->fileName() : QString();
}

void DeferredMediaControl::unload()
{
    if (real_)
        real_->unload();
}

void DeferredMediaControl::play()
{
    if (real_)
        real_->play();
}

void DeferredMediaControl::pause()
{
    if (real_)
        real_->pause();
}

void DeferredMediaControl::stop()
{
    if (real_)
        real_->stop();
}

int DeferredMediaControl::playState() const
{
    return real_ ? real_->playState() : Stopped;
}

double DeferredMediaControl::currentPosition() const
{
    return real_ ? real_->currentPosition() : 0;
}

void DeferredMediaControl::setCurrentPosition(double seconds)
{
    if (real_)
        real_->setCurrentPosition(seconds);
}

double DeferredMediaControl::duration() const
{
    return real_ ? real_->duration() : 0;
}

void DeferredMediaControl::setVolume(int hundredthsDb)
{
    volume_ = hundredthsDb;
    if (real_)
        real_->setVolume(hundredthsDb);
}

void DeferredMediaControl::setBalance(int balance)
{
    balance_ = balance;
    if (real_)
        real_->setBalance(balance);
}

QWidget* DeferredMediaControl::videoWidget()
{
    // The video window asks for its area as it opens, about to play: the real control draws it.
    return ensureReal() ? real_->videoWidget() : nullptr;
}

}  // namespace platform
