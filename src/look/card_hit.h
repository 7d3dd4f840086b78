// card_hit.h: which card a press on the field lands on.
#pragma once

#include <span>

struct CardOnField {
    int left;
    int top;
    bool visible;
};

// The topmost visible card at (x, y) of the field, the later cards drawn over
// the earlier, or -1. The parts of cards past the field's edges are not for
// pressing, nor is anything around the field.
int cardAt(std::span<const CardOnField> cards, int x, int y);
