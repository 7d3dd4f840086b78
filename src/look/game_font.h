// game_font.h: the game's Japanese Gothic: which fonts, at what size.
#pragma once

#include <array>
#include <cmath>

// The layout's pen positions assume a proportional Japanese Gothic: Debian's
// first, then the systems' own. Listed ahead of any fallback, so kanji never
// take Chinese glyph shapes.
inline constexpr std::array<const char*, 12> gameFontFamilies{
    "IPAPGothic", "Noto Sans CJK JP", "TakaoPGothic", "VL PGothic", "IPAGothic", "Noto Sans JP",
    "Hiragino Sans", "Hiragino Kaku Gothic ProN", "Yu Gothic UI", "Yu Gothic", "Meiryo", "MS PGothic"};

// The status lines', START's and the message's size.
inline constexpr int defaultPoints = 9;

// Points become pixels at 96 per inch whatever the screen, so the layout is
// the same everywhere and high-DPI scaling scales all of it together.
inline int pixelsForPoints(int points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}
