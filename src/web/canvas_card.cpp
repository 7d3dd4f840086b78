// canvas_card.cpp: a card drawn where it stands, unscaled.
#include "canvas_card.h"

#include "page_calls.h"

void CanvasCard::draw() const
{
    if (visible_ && shown)
        page_draw_picture(shown->number, left_, top_);
}
