// in_play.cpp: whether the game's window on the X display shows the playing
// field rather than the title panel: exits 0 if it does, 1 if not, 2 if it
// cannot look.
//
//     in-play WINDOW
#include "game_window.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    bool isNumber = false;
    const WId window = argc == 2 ? QByteArray(argv[1]).toULongLong(&isNumber, 0) : 0;
    if (!isNumber) {
        std::fprintf(stderr, "usage: in-play WINDOW\n");
        return 2;
    }
    const QImage shot = app.primaryScreen()->grabWindow(window).toImage();
    if (shot.isNull()) {
        std::fprintf(stderr, "in-play: no picture of window %s\n", argv[1]);
        return 2;
    }
    // The title panel is black with letters on it; the field is its own
    // colour but for ten cards and the status lines.
    qsizetype field = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            field += shot.pixel(x, y) == GameWindow::background.rgb();
    return 2 * field > qsizetype(shot.width()) * shot.height() ? 0 : 1;
}
