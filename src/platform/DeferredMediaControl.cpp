/*
 * Holds the real MediaControl in a MadeOnFirstUse whose maker lambda is built here. setFileName()
 * and videoWidget() make it. Every other call reaches it only if it is already made, and otherwise
 * answers as a stopped player with no file. Volume and balance are always stored here, so a newly
 * made control starts with the last values set. The made control's two signals are relayed as this
 * object's own.
 */
#include "platform/DeferredMediaControl.h"

namespace platform {

DeferredMediaControl::DeferredMediaControl(Maker make, QObject* parent)
    : MediaControl(parent), real_([this, make = std::move(make)] {
          // A null maker counts as no control, so every file then fails to open.
          std::unique_ptr<MediaControl> made = make ? make() : nullptr;
          if (made) {
              // Settings made before the real control existed are applied before anything can
              // play.
              made->setVolume(volume_);
              made->setBalance(balance_);
              // Relayed through this object, so listeners connected to it before the real control
              // existed still hear its signals.
              connect(made.get(), &MediaControl::endOfMedia, this, &MediaControl::endOfMedia);
              connect(made.get(), &MediaControl::playStateChanged, this, &MediaControl::playStateChanged);
          }
          return made;
      })
{
}

DeferredMediaControl::~DeferredMediaControl() = default;

bool DeferredMediaControl::ensureReal()
{
    return real_.get() != nullptr;
}

bool DeferredMediaControl::setFileName(const QString& path)
{
    return ensureReal() && real()->setFileName(path);
}

QString DeferredMediaControl::fileName() const
{
    return real() ? real()->fileName() : QString();
}

void DeferredMediaControl::unload()
{
    if (real())
        real()->unload();
}

void DeferredMediaControl::play()
{
    if (real())
        real()->play();
}

void DeferredMediaControl::pause()
{
    if (real())
        real()->pause();
}

void DeferredMediaControl::stop()
{
    if (real())
        real()->stop();
}

int DeferredMediaControl::playState() const
{
    // Before the real control exists the player reports Stopped, at position 0 of a length of 0.
    return real() ? real()->playState() : Stopped;
}

double DeferredMediaControl::currentPosition() const
{
    return real() ? real()->currentPosition() : 0;
}

void DeferredMediaControl::setCurrentPosition(double seconds)
{
    if (real())
        real()->setCurrentPosition(seconds);
}

double DeferredMediaControl::duration() const
{
    return real() ? real()->duration() : 0;
}

void DeferredMediaControl::setVolume(int hundredthsDb)
{
    // Stored before forwarding, so a control made later, or the values read back, stay in step.
    volume_ = hundredthsDb;
    if (real())
        real()->setVolume(hundredthsDb);
}

void DeferredMediaControl::setBalance(int balance)
{
    balance_ = balance;
    if (real())
        real()->setBalance(balance);
}

QWidget* DeferredMediaControl::videoWidget()
{
    // The video window asks for its area as it opens, about to play: the real control draws it.
    return ensureReal() ? real()->videoWidget() : nullptr;
}

}  // namespace platform
