// centring.cpp: the window's first place, its frame centred on the screen.
#include "centring.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace {

// A reply that xcb handed over, freed when it goes.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> own(T* reply)
{
    return {reply, &std::free};
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const auto reply = own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool supports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t feature)
{
    const auto reply = own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const auto* end = atoms + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t);
    return std::find(atoms, end, feature) != end;
}

// The frame the window manager will put around the window, in X pixels,
// asked for before the window is mapped (_NET_REQUEST_FRAME_EXTENTS).
std::optional<QMargins> frameExtents(QWidget& window)
{
    // The offscreen platform may offer an X11 interface of its own, unconnected.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!tree || !supports(c, tree->root, request))
        return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    // A window manager answers within a few milliseconds; one that never
    // does must not hold up the game for long.
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    do {
        const auto reply = own(xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
            return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));  // left, right, top, bottom
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

} // namespace

void centreOnScreen(QWidget& window)
{
    window.winId();
    QMargins frame;
    if (const std::optional<QMargins> extents = frameExtents(window)) {
        const qreal scale = window.devicePixelRatioF();
        frame = QMargins(qRound(extents->left() / scale), qRound(extents->top() / scale),
                         qRound(extents->right() / scale), qRound(extents->bottom() / scale));
    }
    const QRect screen = window.screen()->availableGeometry();
    const QSize outer = window.size().grownBy(frame);
    const QPoint frameAt =
        screen.topLeft() + QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
    // Placed by the window's own top-left corner, which the window manager
    // leaves where it is asked to be and builds the frame around.
    window.windowHandle()->setPosition(frameAt + QPoint(frame.left(), frame.top()));
}
