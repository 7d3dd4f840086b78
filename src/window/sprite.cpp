// sprite.cpp: a card or a store, and what it tells the window to repaint.
#include "sprite.h"

Sprite::Sprite(std::function<void(const QRect&)> damaged) : damaged(std::move(damaged)) {}

Sprite::Sprite(const PixmapPicture& stored) : shownPicture(&stored) {}

void Sprite::damage(const QRect& area) const
{
    if (damaged && visible_)
        damaged(area);
}

void Sprite::setPicture(const Picture& picture)
{
    // Every picture the rules hand over comes from a store of this window.
    const auto* next = static_cast<const PixmapPicture*>(&picture);
    if (next == shownPicture)
        return;
    shownPicture = next;
    damage(rect());
}

void Sprite::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    // Shown or hidden, its place changes on screen.
    if (damaged)
        damaged(rect());
}

void Sprite::move(int left, int top)
{
    const QPoint next(left, top);
    if (next == position)
        return;
    // One rectangle for both places: cards move a pixel at a time.
    const QRect before = rect();
    position = next;
    damage(before.united(rect()));
}
