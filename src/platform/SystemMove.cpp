#include "platform/SystemMove.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace platform {

bool startSystemMove(QWindow& window)
{
    return window.startSystemMove();
}

void cancelSystemMove(QWindow& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return;  // other desktops end their moves on the release themselves
    xcb_connection_t* connection = x11->connection();
    static const char name[] = "_NET_WM_MOVERESIZE";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr);
    if (!atom)
        return;
    const xcb_atom_t moveResize = atom->atom;
    std::free(atom);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (moveResize == XCB_ATOM_NONE || !screen)
        return;

    // The desktop-wide window-manager protocol: a move-resize request whose action is "cancel".
    constexpr std::uint32_t Cancel = 11;
    constexpr std::uint32_t LeftButton = 1;
    constexpr std::uint32_t FromApplication = 1;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = moveResize;
    message.data.data32[2] = Cancel;
    message.data.data32[3] = LeftButton;
    message.data.data32[4] = FromApplication;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace platform
