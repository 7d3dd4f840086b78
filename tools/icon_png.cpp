// icon_png.cpp: writes the game's built-in icon as the PNG that desktops want.
//
//     icon-png OUT.png
#include <QCoreApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon-png OUT.png\n");
        return 2;
    }
    const QImage icon(":/assets/icon.ico");
    if (icon.isNull() || !icon.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "icon-png: cannot turn the built-in icon into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
