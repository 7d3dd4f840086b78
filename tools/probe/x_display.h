// x_display.h: pictures of windows on an X display, each taken in one request.
#pragma once

#include <QImage>
#include <QString>

#include <xcb/xcb.h>

#include <optional>

class XDisplay {
public:
    // Connects to $DISPLAY; failed() says why not.
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    QString failed() const { return error; }

    // What the window shows now, its borders excluded; none, with failed()
    // saying why, if the server refuses.
    std::optional<QImage> grab(xcb_window_t window);

    // The window manager's title bar over the window: its frame above the
    // client area.
    std::optional<QImage> titleBar(xcb_window_t window);

    // The window's caption as a window manager reads it.
    QString caption(xcb_window_t window);

    // Maps a plain top-level window of that caption and width, which lasts
    // as long as this connection.
    xcb_window_t openWindow(const QString& caption, int width, int height);

private:
    xcb_atom_t atom(const char* name);
    xcb_window_t frameOf(xcb_window_t window);

    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    QString error;
};
