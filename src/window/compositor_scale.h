// compositor_scale.h: how much a Wayland compositor enlarges what a window draws on a screen.
#pragma once

#include <optional>

class QScreen;

struct CompositorScale {
    // Screen pixels per logical pixel, 1.5 at 150%, in the 120ths the
    // compositors scale by.
    double scale;
    // Whether it tells each window that scale (wp_fractional_scale_v1), for
    // the window to draw at it and hand over a buffer to show unscaled.
    bool toldToWindows;
    // Whether it draws the windows' frames (xdg-decoration), as KWin does;
    // elsewhere Qt draws its own, as under GNOME.
    bool drawsFrames;
};

// The compositor's scale of the screen, as its output tells it. None where
// Qt is not on Wayland, or the compositor does not say.
std::optional<CompositorScale> compositorScale(const QScreen& screen);
