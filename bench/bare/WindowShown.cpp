// When a window is first shown, from the X server's own report (MapNotify) rather than by asking
// again and again: bench/startup_cost.sh starts this first, waits for its "ready", then starts
// the program.
//   bench_window_shown PATTERN
// Prints "ready" once it listens, then, at the first map of a top-level window whose name matches
// the extended regular expression PATTERN, the CLOCK_MONOTONIC seconds of that moment and the
// window's id, and ends.

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <regex.h>
#include <string>

namespace {

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            size_t(xcb_get_property_value_length(reply.get()))};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATTERN\n", argv[0]);
        return 2;
    }
    regex_t pattern;
    if (regcomp(&pattern, argv[1], REG_EXTENDED | REG_NOSUB) != 0) {
        std::fprintf(stderr, "not a pattern: %s\n", argv[1]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t netName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const auto named = [&](xcb_window_t window) {
        std::string name = property(connection, window, netName, utf8);
        if (name.empty())
            name = property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        return regexec(&pattern, name.c_str(), 0, nullptr, 0) == 0;
    };
    const auto shown = [](xcb_window_t window) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%.6f 0x%x\n", double(now.tv_sec) + double(now.tv_nsec) / 1e9, window);
        return 0;
    };

    // New top-level windows are reported by the root; each is then asked for its own map, which
    // the window manager's frame would otherwise hide.
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);

    while (xcb_generic_event_t* raw = xcb_wait_for_event(connection)) {
        const Owned<xcb_generic_event_t> event(raw, &std::free);
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(raw);
            if (created->parent != root)
                break;
            const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection, created->window, XCB_CW_EVENT_MASK, &events);
            // Mapped before it was asked: shown already.
            const Owned<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, created->window),
                                                nullptr),
                &std::free);
            if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED && named(created->window))
                return shown(created->window);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(raw);
            if (named(mapped->window))
                return shown(mapped->window);
            break;
        }
        default:
            break;
        }
    }
    std::fprintf(stderr, "the X connection ended\n");
    return 1;
}
