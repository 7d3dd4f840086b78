// main.cpp: もけぴそろえ, a memory game of drifting cards.
#include "game_window.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A desktop set to 150% may tell every Qt program so through QT_SCALE_FACTOR,
// which Qt applies as it stands, whatever the rounding policy: a whole
// factor instead, 1.5 becoming 2, so each pixel of the pictures stays square.
void roundScaleFactor()
{
    bool isNumber = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&isNumber);
    if (isNumber && factor > 0 && factor != std::round(factor))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(std::max(1.0, std::round(factor))));
}

} // namespace

int main(int argc, char* argv[])
{
    // Whole scale factors only, so the pixel art never blurs.
    roundScaleFactor();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    // The window's X11 class, whatever the program was started as, and its
    // desktop entry: docks match the running game to its name and icon.
    QApplication::setApplicationName(QStringLiteral("mokepi-soroe"));
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.mokepi.soroe"));

    QString error;
    std::optional<Pictures> pictures = Pictures::load(error);
    if (!pictures) {
        std::fprintf(stderr, "mokepi-soroe: %s\n", qPrintable(error));
        return 1;
    }
    GameWindow window(std::move(*pictures));
    window.show();
    return app.exec();
}
