// bare_main.cpp: runs the bare window, to measure it beside the game.
//
//     bare-window [text]
#include "bare_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BareWindow window(argc > 1 && QByteArray(argv[1]) == "text");
    window.show();
    return app.exec();
}
