// card_hit.cpp: a press on the field, found among the cards from the top down.
#include "card_hit.h"

#include "window_layout.h"

int cardAt(std::span<const CardOnField> cards, int x, int y)
{
    if (!Box{0, 0, fieldWidth, fieldHeight}.contains(x, y))
        return -1;
    for (int i = static_cast<int>(cards.size()) - 1; i >= 0; --i)
        if (cards[i].visible && Box{cards[i].left, cards[i].top, cardSize, cardSize}.contains(x, y))
            return i;
    return -1;
}
