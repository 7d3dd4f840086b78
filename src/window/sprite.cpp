#include "sprite.h"

Sprite::Sprite(std::function<void(const QRect&)> onDamage) : damaged(std::move(onDamage)) {}

Sprite::Sprite(const PixmapPicture& stored) : shown(&stored) {}

void Sprite::damage(const QRect& area) const
{
    if (damaged && drawn)
        damaged(area);
}

void Sprite::setPicture(const Picture& picture)
{
    // Every picture the rules hand over comes from a store of this window.
    const auto* next = static_cast<const PixmapPicture*>(&picture);
    if (next == shown)
        return;
    shown = next;
    damage(rect());
}

void Sprite::setVisible(bool visible)
{
    if (visible == drawn)
        return;
    drawn = visible;
    if (damaged)
        damaged(rect());
}

void Sprite::move(int left, int top)
{
    const QPoint next(left, top);
    if (next == place)
        return;
    // One rectangle for both places: cards move a pixel at a time.
    const QRect before = rect();
    place = next;
    damage(before.united(rect()));
}
