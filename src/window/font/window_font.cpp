// window_font.cpp: the game's Japanese Gothic, at 96 pixels per inch.
#include "window_font.h"

#include "game_font.h"

#include <QStringList>

QFont windowFont(int points)
{
    QFont font;
    QStringList families(gameFontFamilies.begin(), gameFontFamilies.end());
    families.append(QStringLiteral("Sans Serif"));
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelsForPoints(points));
    return font;
}
