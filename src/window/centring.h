// centring.h: opens a window centred on its screen, frame and caption included.
#pragma once

class QWidget;

// Call before the window is first shown. Where the window manager can say
// beforehand how wide a frame it will draw, the frame is centred; elsewhere
// (no window manager, or no X11 at all) the window itself is.
void centreOnScreen(QWidget& window);
