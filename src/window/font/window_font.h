// window_font.h: the game's Japanese Gothic at a size given in points.
#pragma once

#include "game_font.h"

#include <QFont>

// At the pixel size every front end gives these points.
QFont windowFont(int points);

// The window's default font, for the status lines, START and the message.
inline QFont windowFont()
{
    return windowFont(defaultPoints);
}
