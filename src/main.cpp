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
    if (const std::optional<double> scale = compositorScale(screen)) {
        if (crispMultiplier(QHighDpiScaling::factor(&screen), *scale, GameWindow::clientSize,
                            screen.availableGeometry().size()) == 2) {
            QHighDpiScaling::setGlobalFactor(2 * environmentScaleFactor());
            // From Qt 6.5 a window then draws at the compositor's own scale
            // too (3 at 150%, not 4 for the compositor to shrink), which Qt
            // does only under the pass-through policy, read as each window is
            // made; Qt's own factors are whole on Wayland, and fixed by now.
            // At 125% and 175% the window stays as Qt rounds it: a window of
            // Qt's own decorations cannot be a whole number of screen
            // pixels there.
            QGuiApplicationPrivate::highDpiScaleFactorRoundingPolicy = Qt::HighDpiScaleFactorRoundingPolicy::PassThrough;
        }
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
