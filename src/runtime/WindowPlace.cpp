#include "runtime/WindowPlace.h"

#include <QWidget>
#include <QWindow>

namespace rt {

void moveFrame(QWidget& window, const QPoint& pos)
{
    window.move(pos);
    if (!window.isWindow())
        return;
    // The native window tells the desktop that this is the frame's place.
    window.winId();
    if (QWindow* handle = window.windowHandle())
        handle->setFramePosition(pos);
}

}  // namespace rt
