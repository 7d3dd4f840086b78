// window_font.cpp: the game's Japanese Gothic, at 96 pixels per inch.
#include "window_font.h"

#include <QStringList>

#include <cmath>

QFont windowFont(int points)
{
    QFont font;
    // The layout's pen positions assume a proportional Japanese Gothic. Listed
    // ahead of any fallback, so kanji never take Chinese glyph shapes.
    font.setFamilies({"IPAPGothic", "Noto Sans CJK JP", "TakaoPGothic", "VL PGothic",
                      "IPAGothic", "Noto Sans JP", "Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    return font;
}
