/*
 * Finds the frame a desktop will draw round a window before it shows. On X11 it reads the window's
 * _NET_FRAME_EXTENTS property; when that is unset and the manager lists _NET_REQUEST_FRAME_EXTENTS
 * as supported, it asks once, then reads the property every 2 ms until it appears or AnswerBound
 * runs out. On other platforms it takes the window's frame margins from Qt.
 */
#include "platform/FrameExtents.h"

#include "platform/X11Protocol.h"

#include <QDeadlineTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

namespace {

// A window manager answers at once; one that stays silent costs each window this much.
constexpr std::chrono::milliseconds AnswerBound(250);

std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<QMargins> margins;
    // Only four 32-bit cardinals are taken, and a side of 10000 or more gives none.
    if (reply->type == XCB_ATOM_CARDINAL && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // Left, right, top, bottom.
        const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        if (std::all_of(sides, sides + 4, [](std::uint32_t side) { return side < 10000; }))
            margins = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    std::free(reply);
    return margins;
}

bool supported(xcb_connection_t* connection, xcb_atom_t request)
{
    const xcb_atom_t supportedAtoms = x11::atom(connection, "_NET_SUPPORTED");
    const xcb_window_t root = x11::root(connection);
    if (supportedAtoms == XCB_ATOM_NONE || root == XCB_WINDOW_NONE)
        return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supportedAtoms, XCB_ATOM_ATOM, 0, 4096), nullptr);
    if (!reply)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes, so 40 bytes give 10 atoms; a reply not in 32-bit format counts as
    // empty and the request reads as unsupported.
    const int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
    const bool found = std::find(atoms, atoms + count, request) != atoms + count;
    std::free(reply);
    return found;
}

std::optional<QMargins> askedFrame(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t extents = x11::atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t request = x11::atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    // A set property answers without a request, so a window that is already framed never waits.
    if (auto known = frameExtents(connection, window, extents))
        return known;
    if (request == XCB_ATOM_NONE || !supported(connection, request))
        return std::nullopt;
    // The manager sets the window's frame extents in answer; the program's event reader takes the
    // notice of it, so the property is read until it is there.
    x11::askWindowManager(connection, window, request, {0, 0, 0, 0, 0});
    const QDeadlineTimer deadline(AnswerBound);
    while (!deadline.hasExpired()) {
        if (auto answered = frameExtents(connection, window, extents))
            return answered;
        // At 2 ms a sleep, a silent manager costs up to about 125 reads before the bound runs out.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

}  // namespace

std::optional<QMargins> promisedFrame(QWindow& window)
{
    if (xcb_connection_t* connection = x11::connection())
        return askedFrame(connection, static_cast<xcb_window_t>(window.winId()));
    const QMargins margins = window.frameMargins();
    // All-zero margins count as the desktop not telling.
    if (margins.isNull())
        return std::nullopt;
    return margins;
}

}  // namespace platform
