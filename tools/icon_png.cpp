// icon_png.cpp: writes the game's built-in icon as a PNG of the size desktops
// want, a whole multiple of its own 32 × 32, enlarged without smoothing.
//
//     icon-png SIZE OUT.png
#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size <= 0 || size % 32 != 0) {
        std::fprintf(stderr, "usage: icon-png SIZE OUT.png, SIZE a multiple of 32\n");
        return 2;
    }
    const QImage icon(":/assets/icon.ico");
    const QImage enlarged = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (icon.isNull() || !enlarged.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "icon-png: cannot turn the built-in icon into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
