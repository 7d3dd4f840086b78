// canvas_card.h: a 32 x 32 picture the game draws at a place: a card, or a store.
#pragma once

#include "canvas_picture.h"
#include "card_hit.h"
#include "image_control.h"

class CanvasCard : public ImageControl {
public:
    CanvasCard() = default;
    explicit CanvasCard(const CanvasPicture& stored) : shown(&stored) {}

    const Picture& picture() const override { return *shown; }
    // Every picture the rules hand over comes from a store of this page.
    void setPicture(const Picture& picture) override { shown = static_cast<const CanvasPicture*>(&picture); }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    void setVisible(bool visible) override { visible_ = visible; }
    void move(int left, int top) override { left_ = left; top_ = top; }

    bool isEnabled() const { return enabled_; }
    CardOnField onField() const { return {left_, top_, visible_}; }
    void draw() const;

private:
    // NB the stores outlive every card that shows their pictures.
    const CanvasPicture* shown = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
    int left_ = 0;
    int top_ = 0;
};
