// startup_time.cpp: how long a program takes from exec until its first window
// is mapped on the X display, and until the first frame is drawn into it.
// Prints both in microseconds; ends the program after.
//
//     startup-time PROGRAM [ARGUMENT]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether a window belongs to the process, by the _NET_WM_PID that Qt sets on
// its windows before it maps them: not the window manager's frame around it.
bool ownedBy(xcb_connection_t* x, xcb_window_t window, pid_t pid)
{
    static const xcb_atom_t wmPid = [x] {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, 11, "_NET_WM_PID"), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, wmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    const bool owned = reply && xcb_get_property_value_length(reply) == 4
                    && *static_cast<const uint32_t*>(xcb_get_property_value(reply)) == uint32_t(pid);
    std::free(reply);
    return owned;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: startup-time PROGRAM [ARGUMENT]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup-time: cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "startup-time: the display has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    };
    const pid_t child = fork();
    if (child == 0) {
        execl(argv[1], argv[1], argc == 3 ? argv[2] : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
        _exit(127);
    }
    long long mapped = -1;
    long long drawn = -1;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (drawn < 0 && poll(&fd, 1, 10000) > 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched from its creation, long before anything is drawn.
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                xcb_damage_create(x, xcb_generate_id(x), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x);
            } else if (type == XCB_MAP_NOTIFY && mapped < 0) {
                mapped = elapsed();
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && drawn < 0) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                const long long now = elapsed();
                if (ownedBy(x, notify->drawable, child))
                    drawn = now;
            }
            std::free(event);
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(x);
    if (drawn < 0) {
        std::fprintf(stderr, "startup-time: no frame was drawn within 10 s\n");
        return 1;
    }
    std::printf("%lld %lld\n", mapped, drawn);
    return 0;
}
