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
    std::optional<CrispScale> crisp;
    if (const std::optional<CompositorScale> scale = compositorScale(screen)) {
        // From Qt 6.5 a window draws at the compositor's own scale where the
        // compositor tells it (3 at 150%, not 4 for the compositor to
        // shrink), but only under the pass-through policy, which Qt reads as
        // each window is made; Qt's own factors are whole on Wayland, and
        // fixed by now. Qt's own frame, 11 units wider than the window on
        // each side, is then no whole number of screen pixels at 125% or
        // 175%, so that the compositor scales the whole buffer a little:
        // the game stays as Qt rounds it there, where the compositor draws
        // no frames.
        const bool toldToWindow = scale->toldToWindows && QT_VERSION >= QT_VERSION_CHECK(6, 5, 0);
        crisp = crispScale(QHighDpiScaling::factor(&screen), scale->scale, toldToWindow && scale->drawsFrames,
                           GameWindow::fieldSize, screen.availableGeometry().size());
        if (crisp) {
            QHighDpiScaling::setGlobalFactor(crisp->factor * environmentScaleFactor());
            if (toldToWindow)
                QGuiApplicationPrivate::highDpiScaleFactorRoundingPolicy =
                    Qt::HighDpiScaleFactorRoundingPolicy::PassThrough;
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
    GameWindow window(std::move(*pictures), crisp ? crisp->window : GameWindow::fieldSize);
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
