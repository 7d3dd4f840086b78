// centring.cpp: the window's frame asked for the EWMH way, on the X connection.
#include "centring.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// How long the first frame may wait for the window manager's answer, from
// the question: well within a frame. Window managers that answer before
// mapping do so within a millisecond or two; the others get the window moved
// on their first answer instead.
constexpr int longestWaitMs = 5;

xcb_connection_t* x11Connection()
{
    // The offscreen platform may offer an X11 interface of its own, unconnected.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11)
        return nullptr;
    return x11->connection();
}

// A reply that xcb handed over, freed when it goes; none when the server
// answered with an error (a window that no longer exists, say).
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> own(T* reply, xcb_generic_error_t* error)
{
    if (error) {
        std::free(error);
        std::free(reply);
        reply = nullptr;
    }
    return {reply, &std::free};
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_generic_error_t* error = nullptr;
    const auto reply = own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), &error), error);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit values, as long as the server has it whole.
Reply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type, uint32_t values)
{
    xcb_generic_error_t* error = nullptr;
    auto reply = own(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, values), &error), error);
    if (reply && (reply->format != 32 || reply->bytes_after != 0))
        reply.reset();
    return reply;
}

std::size_t valueCount(const xcb_get_property_reply_t& reply)
{
    return std::size_t(xcb_get_property_value_length(&reply)) / sizeof(uint32_t);
}

// Whether a window manager runs, the EWMH way: the root names the window
// manager's own window, and that window names itself. A root left naming a
// window manager that has gone names a window that is no more.
bool windowManagerRuns(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto named = property(c, root, check, XCB_ATOM_WINDOW, 1);
    if (!named || valueCount(*named) != 1)
        return false;
    const auto wm = *static_cast<const xcb_window_t*>(xcb_get_property_value(named.get()));
    const auto itself = property(c, wm, check, XCB_ATOM_WINDOW, 1);
    return itself && valueCount(*itself) == 1 && *static_cast<const xcb_window_t*>(xcb_get_property_value(itself.get())) == wm;
}

// Whether the running window manager lists the question among what it supports.
bool answersFrameRequests(xcb_connection_t* c, xcb_window_t root, xcb_atom_t request)
{
    const auto supported = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!supported)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    return std::find(atoms, atoms + valueCount(*supported), request) != atoms + valueCount(*supported);
}

// Left, right, top and bottom, in X pixels.
std::optional<QMargins> frameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents)
{
    const auto reply = property(c, window, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || valueCount(*reply) != 4)
        return std::nullopt;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

} // namespace

FrameCentring::FrameCentring(QWidget& w) : window(w)
{
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    // The game's display has one screen: desktops span monitors with RandR.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (!windowManagerRuns(c, root))
        return;
    // The frame comes as a change of the window's _NET_FRAME_EXTENTS, which
    // Qt reads off the connection and hands to every native event filter:
    // the answer to the question, or the frame as the window is framed.
    extentsAtom = atom(c, "_NET_FRAME_EXTENTS");
    watched = id;
    qApp->installNativeEventFilter(this);

    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!answersFrameRequests(c, root, request))
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_send_event_checked(c, 0, root,
                                  XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                  reinterpret_cast<const char*>(&message)));
    if (error) {
        std::free(error);
        return;
    }
    sinceAsked.start();
}

FrameCentring::~FrameCentring()
{
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

void FrameCentring::centreOn(QRect onto)
{
    area = onto;
    const qint64 left = longestWaitMs - (sinceAsked.isValid() ? sinceAsked.elapsed() : longestWaitMs);
    if (!frame && left > 0) {
        // The motion timer may tick meanwhile, under the title panel, as it
        // does from the moment the game exists.
        QEventLoop loop;
        waiting = &loop;
        QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        waiting = nullptr;
    }
    sinceAsked.invalidate();
    place(frame.value_or(QMargins()));
}

bool FrameCentring::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (watched == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto type = event->response_type & 0x7f;
    if (type == XCB_REPARENT_NOTIFY) {
        // Into the frame the window manager draws around it.
        framed = framed || reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == watched;
        return false;
    }
    if (type != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != watched || notify->atom != extentsAtom || notify->state != XCB_PROPERTY_NEW_VALUE)
        return false;
    frame = frameExtents(x11Connection(), watched, extentsAtom);
    if (!frame)
        return false;
    if (waiting) {
        waiting->quit();
        return false;
    }
    if (area.isNull())
        return false;
    // Some window managers answer the question with no frame and tell the
    // real one once the window is framed; others answer only then, or take
    // no questions at all.
    if (*frame != placedBy)
        place(*frame);
    // The frame told once the window is in it is the one it has, unless it
    // is none, which may stand for one not drawn yet; what changes it later
    // (maximizing, say) is the player's doing.
    if (framed && !frame->isNull())
        watched = 0;
    return false;
}

void FrameCentring::place(const QMargins& by)
{
    // The frame in the window's own pixels: on a scaled screen a frame of
    // odd device pixels is a fraction of one, which whole pixels at each
    // step would add up to well over one.
    const QMarginsF margins = QMarginsF(by) / window.devicePixelRatioF();
    const QSizeF outer = QSizeF(window.size()).grownBy(margins);
    const QPointF at = QRectF(area).center() - QPointF(outer.width(), outer.height()) / 2
                     + QPointF(margins.left(), margins.top());
    // Placed by the window's own top-left corner, which the window manager
    // leaves where it is asked to be and builds the frame around; the widget
    // keeps the place too, so a dialog does not choose one of its own.
    placedBy = by;
    window.setGeometry(QRect(at.toPoint(), window.size()));
}
