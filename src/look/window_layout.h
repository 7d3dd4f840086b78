// window_layout.h: the game window as every front end lays it out.
#pragma once

#include "rgb.h"

inline constexpr char windowCaption[] = "もけぴそろえ ver1.00";

// The client area: the field the cards drift on.
inline constexpr int fieldWidth = 344;
inline constexpr int fieldHeight = 278;
inline constexpr Rgb fieldBackground{0, 255, 255};
// The status lines' text colour.
inline constexpr Rgb fieldText{0, 0, 0};

struct Box {
    int left;
    int top;
    int width;
    int height;

    constexpr bool contains(int x, int y) const
    {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
};

// Where the title panel stands before the game first lays it over the field.
inline constexpr Box titlePanelAtCreation{16, 40, 321, 241};
// START, on the title panel, in the panel's own pixels.
inline constexpr char startCaption[] = "START";
inline constexpr Box startButton{144, 200, 73, 33};

inline constexpr int cardSize = 32;

// Where card i stands when the window is made: a grid nobody sees, under the
// title panel, until the first motion tick gathers the cards in the corner.
constexpr Box cardAtCreation(int i)
{
    return {40 * (1 + i % 5), 56 + 40 * (i / 5), cardSize, cardSize};
}
