// invariants.h: what must hold between any two events of the game, whatever
// realizes its controls.
#pragma once

#include "form1.h"

#include <array>
#include <string>

// What a card shows, and where: as the controls record it or the window draws it.
struct CardView {
    static constexpr int noPicture = -2;  // before the first deal
    static constexpr int back = -1;

    bool visible;
    bool enabled;
    int picture;  // noPicture, back, or the face 0 ... 4
    int left;
    int top;
};

struct GameView {
    const Form1& form;
    std::array<CardView, cardCount> cards;
    bool timer2Runs;
    bool timer3Runs;
};

// What is wrong, or "" when everything holds.
std::string brokenInvariant(const GameView& game);
