// x_display.cpp: pictures of windows on an X display, each taken in one request.
#include "x_display.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// XCB hands out replies from malloc, to be released with free. This owner does so on each way out
// of a method, and holds null when there was no reply.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* r)
{
    return Reply<T>(r, &std::free);
}

} // namespace

XDisplay::XDisplay()
{
    // xcb_connect gives an object even when it fails, so the error must be asked for, and the
    // destructor disconnects in either case.
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        error = QStringLiteral("cannot connect to the X display '%1'").arg(qEnvironmentVariable("DISPLAY"));
        return;
    }
    // The first screen of the display. It points into the connection's own setup data, so it is
    // not freed and must not be used after disconnecting.
    screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

XDisplay::~XDisplay()
{
    xcb_disconnect(connection);
}

std::optional<QImage> XDisplay::grab(xcb_window_t window)
{
    if (!screen)
        return std::nullopt;
    xcb_generic_error_t* e = nullptr;
    const auto geometry = reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &e));
    if (!geometry) {
        // The error code is 0 when no X error came with the failure, as when the connection itself
        // broke. The error is the caller's to free.
        error = QStringLiteral("no window 0x%1 (X error %2)").arg(window, 0, 16).arg(e ? e->error_code : 0);
        std::free(e);
        return std::nullopt;
    }
    const auto image = reply(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
        &e));
    if (!image) {
        error = QStringLiteral("the server gave no picture of window 0x%1 (X error %2: not viewable?)")
                    .arg(window, 0, 16)
                    .arg(e ? e->error_code : 0);
        std::free(e);
        return std::nullopt;
    }
    const int width = geometry->width;
    const int height = geometry->height;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    // The copy below reads 4 bytes a pixel with no padding, so the length must be exact: 100 x 50
    // needs 20000 bytes. Anything else is refused before it is read.
    if (image->depth != 24 || static_cast<size_t>(xcb_get_image_data_length(image.get())) != bytes) {
        error = QStringLiteral("window 0x%1 is not of 24 bits in 32 (depth %2, %3 bytes)")
                    .arg(window, 0, 16)
                    .arg(image->depth)
                    .arg(xcb_get_image_data_length(image.get()));
        return std::nullopt;
    }
    // TrueColor, 32 bits a pixel, least significant byte first: Qt's RGB32.
    QImage picture(width, height, QImage::Format_RGB32);
    // Points into the reply, which must therefore live until the rows are copied.
    const uint8_t* data = xcb_get_image_data(image.get());
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.scanLine(y), data + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
    return picture;
}

xcb_atom_t XDisplay::atom(const char* name)
{
    // The 0 asks the server to make the atom if it does not exist yet. Each call waits for an
    // answer from the server.
    const auto r = reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t XDisplay::frameOf(xcb_window_t window)
{
    for (;;) {
        const auto tree = reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        // Climbs until the parent is the root, so the result is the outermost window round this
        // one. The root itself has no parent and is returned as it is; a failed query ends the
        // climb at the window reached.
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

std::optional<QImage> XDisplay::titleBar(xcb_window_t window)
{
    const xcb_window_t frame = frameOf(window);
    const auto at = reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, frame, 0, 0), nullptr));
    // The window's top, measured in its frame, is the title bar's height. A window that is its own
    // frame, or lies at the frame's top, has none.
    if (!at || frame == window || at->dst_y <= 0) {
        error = QStringLiteral("window 0x%1 has no title bar over it").arg(window, 0, 16);
        return std::nullopt;
    }
    std::optional<QImage> whole = grab(frame);
    // grab has already set the error.
    if (!whole)
        return std::nullopt;
    // With the window at 28, this keeps rows 0 to 27 of the frame, borders at the sides included.
    return whole->copy(0, 0, whole->width(), at->dst_y);
}

QString XDisplay::caption(xcb_window_t window)
{
    // The EWMH name in UTF-8, or else the older one in Latin-1.
    for (const bool ewmh : {true, false}) {
        const auto r = reply(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, ewmh ? atom("_NET_WM_NAME") : xcb_atom_t(XCB_ATOM_WM_NAME),
                             ewmh ? atom("UTF8_STRING") : xcb_atom_t(XCB_ATOM_STRING), 0, 1024),
            nullptr));
        if (!r || xcb_get_property_value_length(r.get()) == 0)
            continue;
        const auto* text = static_cast<const char*>(xcb_get_property_value(r.get()));
        const int length = xcb_get_property_value_length(r.get());
        return ewmh ? QString::fromUtf8(text, length) : QString::fromLatin1(text, length);
    }
    return {};
}

xcb_window_t XDisplay::openWindow(const QString& caption, int width, int height)
{
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t background = screen->white_pixel;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL, &background);
    const QByteArray utf8 = caption.toUtf8();
    // The name is set before the window is mapped, so a window manager can read it as soon as the
    // window appears.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                        static_cast<uint32_t>(utf8.size()), utf8.constData());
    xcb_map_window(connection, window);
    // No reply is awaited here, so without the flush the requests could stay in the client's
    // buffer. The window may not be on screen yet when its id is returned.
    xcb_flush(connection);
    return window;
}
