// compositor_scale.h: how much a Wayland compositor enlarges what a window draws on a screen.
#pragma once

#include <optional>

class QScreen;

// The compositor's scale of the screen, as its output tells it: screen
// pixels per logical pixel, 1.5 at 150%, in the 120ths the compositors
// scale by. None where Qt is not on Wayland, or the compositor does not say.
std::optional<double> compositorScale(const QScreen& screen);
