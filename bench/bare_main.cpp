// bare_main.cpp: runs the bare window, to measure it beside the game.
#include "bare_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return app.exec();
}
