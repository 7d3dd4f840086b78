// modal_hint.cpp: gtk_shell1's modal hint, on Qt's own Wayland connection.
#include "modal_hint.h"

#include "wayland_platform.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace {

// What the game speaks of GNOME's gtk_shell1, version 4: a gtk_surface1 for
// a surface, set modal, and released. Messages are numbered by their place,
// so each table lists the requests up to the last one the game sends, and
// every event its object may send, for the connection to read them; nothing
// listens to them.
constexpr std::uint32_t version = 4;
constexpr std::uint32_t getGtkSurface = 0;
constexpr std::uint32_t setModal = 1;
constexpr std::uint32_t release = 5;

// libwayland takes these tables unqualified, though it never writes to them.
const wl_interface* untyped[6] = {};
const wl_message surfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", untyped},
    {"set_modal", "", untyped},
    {"unset_modal", "", untyped},
    {"present", "u", untyped},
    {"request_focus", "3?s", untyped},
    {"release", "4", untyped},
};
const wl_message surfaceEvents[] = {
    {"configure", "a", untyped},
    {"configure_edges", "2a", untyped},
};
const wl_interface gtkSurface = {"gtk_surface1", int(version), 6, surfaceRequests, 2, surfaceEvents};

const wl_interface* surfaceOf[] = {&gtkSurface, &wl_surface_interface};
const wl_message shellRequests[] = {{"get_gtk_surface", "no", surfaceOf}};
const wl_message shellEvents[] = {{"capabilities", "u", untyped}};
const wl_interface gtkShell = {"gtk_shell1", int(version), 1, shellRequests, 1, shellEvents};

struct Offered {
    std::uint32_t name = 0;
    std::uint32_t version = 0;
};

// The compositor's gtk_shell1, bound once; none where it offers none. The
// globals are read on a queue of the game's own, so that none of Qt's
// events is handled meanwhile; the shell then joins Qt's queue, which reads
// its events and those of the surfaces made from it.
wl_proxy* shellOf(wl_display* display)
{
    static wl_proxy* const shell = [display]() -> wl_proxy* {
        wl_event_queue* queue = wl_display_create_queue(display);
        auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
        wl_registry* registry = wl_display_get_registry(wrapped);
        static const wl_registry_listener listener = {
            [](void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t offered) {
                if (std::strcmp(interface, gtkShell.name) == 0)
                    *static_cast<Offered*>(data) = {name, offered};
            },
            [](void*, wl_registry*, std::uint32_t) {},
        };
        Offered offered;
        wl_registry_add_listener(registry, &listener, &offered);
        wl_proxy* bound = nullptr;
        if (wl_display_roundtrip_queue(display, queue) >= 0 && offered.version >= version) {
            bound = static_cast<wl_proxy*>(wl_registry_bind(registry, offered.name, &gtkShell, version));
            wl_proxy_set_queue(bound, nullptr);
        }
        wl_registry_destroy(registry);
        wl_proxy_wrapper_destroy(wrapped);
        wl_event_queue_destroy(queue);
        return bound;
    }();
    return shell;
}

} // namespace

ModalHint::ModalHint(QWindow& window)
{
    if (!onWayland())
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window));
    wl_proxy* shell = display && surface ? shellOf(display) : nullptr;
    if (!shell)
        return;
    told = wl_proxy_marshal_flags(shell, getGtkSurface, &gtkSurface, version, 0, nullptr, surface);
    wl_proxy_marshal_flags(told, setModal, nullptr, version, 0);
}

ModalHint::~ModalHint()
{
    if (told)
        wl_proxy_marshal_flags(told, release, nullptr, version, WL_MARSHAL_FLAG_DESTROY);
}
