#pragma once
// The frame the desktop will draw round a window it has not framed yet.

#include <QMargins>
#include <optional>

class QWindow;

namespace platform {

// How far the frame will reach beyond the window's inside, as the desktop tells it before the
// window shows: on X11 the window manager's estimate for that window, asked for once and waited
// for a short while; elsewhere the platform's own. None when the desktop does not tell.
std::optional<QMargins> promisedFrame(QWindow& window);

}  // namespace platform
