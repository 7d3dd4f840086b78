// main.cpp: もけぴそろえ, a memory game of drifting cards.
#include "compositor_scale.h"
#include "game_window.h"
#include "scale_factors.h"
#include "wayland_platform.h"

#include <QApplication>
#include <QScreen>
#include <private/qguiapplication_p.h>
#include <private/qhighdpiscaling_p.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // Whole scale factors only, so the pixel art never blurs: a desktop set
    // to 150% may tell every Qt program so.
    makeScaleFactorsWhole();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    // A Wayland compositor at 150% enlarges every window by 1.5 itself, which
    // no rounding of Qt's own factor can make whole; Qt hears of it only now,
    // before any window is made, when its factor can still change.
    QScreen& screen = *QGuiApplication::primaryScreen();
    // From Qt 6.5 a window on Wayland takes the compositor's own fractional
    // scale (1.5, not 2) and hands over a buffer to show unscaled, but only
    // under the pass-through policy, which Qt reads as each window is made.
    // Qt's factors are fixed by now, rounded; on Wayland they are whole.
    if (onWayland())
        QGuiApplicationPrivate::highDpiScaleFactorRoundingPolicy = Qt::HighDpiScaleFactorRoundingPolicy::PassThrough;
    if (const std::optional<double> scale = compositorScale(screen)) {
        if (crispMultiplier(QHighDpiScaling::factor(&screen), *scale, GameWindow::clientSize,
                            screen.availableGeometry().size()) == 2)
            QHighDpiScaling::setGlobalFactor(2 * environmentScaleFactor());
    }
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
    const int status = app.exec();
    // NB Qt's Wayland client can hang tearing down its connection: the main
    // thread waits for the event thread, which sits in a read nothing wakes.
    // The game has nothing to save, so on Wayland it ends before that.
    if (onWayland()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
