/*
 * Keeps a QTimer running only while the watched window is visible, not minimized, and needed_
 * returns true. An event filter on the window calls refresh on show, hide and window-state
 * changes. The gate is the timer's child, so it is destroyed with the timer.
 */
#include "runtime/TimerGate.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace rt {

TimerGate::TimerGate(QTimer* timer, QWidget* window, std::function<bool()> needed)
    : QObject(timer), timer_(timer), window_(window), needed_(std::move(needed))
{
    window_->installEventFilter(this);
}

void TimerGate::refresh()
{
    // Because && stops early, needed_ is called only while the window is shown and not minimized.
    const bool want = window_->isVisible() && !window_->isMinimized() && needed_();
    // Starting only an inactive timer matters, because start() on a running QTimer restarts its
    // interval.
    if (want && !timer_->isActive())
        timer_->start();
    else if (!want && timer_->isActive())
        timer_->stop();
}

bool TimerGate::running() const
{
    return timer_->isActive();
}

bool TimerGate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            refresh();
            break;
        default:
            break;
        }
    }
    // The base result is returned, so the window still receives every event it watches.
    return QObject::eventFilter(watched, event);
}

}  // namespace rt
