// window_font.h: the game's Japanese Gothic at a size given in points.
#pragma once

#include <QFont>

// Points become pixels at 96 per inch whatever the screen, so the layout is the
// same everywhere and high-DPI scaling scales all of it together.
QFont windowFont(int points);

// The window's default font, for the status lines, START and the message.
inline QFont windowFont()
{
    return windowFont(9);
}
