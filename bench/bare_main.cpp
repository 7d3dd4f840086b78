// bare_main.cpp: runs the bare window, to measure it beside the game.
//
//     bare-window [text | pixel | ticks]
#include "bare_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? argv[1] : "";
    BareWindow window(mode == "text"    ? BareWindow::Mode::withText
                      : mode == "pixel" ? BareWindow::Mode::onePixel
                      : mode == "ticks" ? BareWindow::Mode::ticksOnly
                                        : BareWindow::Mode::whole);
    window.show();
    return app.exec();
}
