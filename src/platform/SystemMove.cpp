#include "platform/SystemMove.h"

#include "platform/X11Protocol.h"

#include <QWindow>

namespace platform {

bool startSystemMove(QWindow& window)
{
    return window.startSystemMove();
}

void cancelSystemMove(QWindow& window)
{
    xcb_connection_t* connection = x11::connection();
    if (!connection)
        return;  // other desktops end their moves on the release themselves
    // A move-resize request whose action is "cancel".
    constexpr std::uint32_t Cancel = 11;
    constexpr std::uint32_t LeftButton = 1;
    constexpr std::uint32_t FromApplication = 1;
    x11::askWindowManager(connection, static_cast<xcb_window_t>(window.winId()),
                          x11::atom(connection, "_NET_WM_MOVERESIZE"), {0, 0, Cancel, LeftButton, FromApplication});
}

}  // namespace platform
