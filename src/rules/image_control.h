// image_control.h: an image element the rules drive: a card, or a picture store.
#pragma once

#include "picture.h"

class ImageControl {
public:
    virtual ~ImageControl() = default;

    // The picture shown (a card) or held (a store). Stores never change, so
    // a card may keep a reference to the picture it was given.
    virtual const Picture& picture() const = 0;
    virtual void setPicture(const Picture& picture) = 0;
    // A disabled card is still drawn but ignores presses.
    virtual void setEnabled(bool enabled) = 0;
    // A hidden card is neither drawn nor pressed.
    virtual void setVisible(bool visible) = 0;
    // Top-left corner in client pixels; the size never changes.
    virtual void move(int left, int top) = 0;
};
