// sprite.h: a card-sized picture the window draws at a place: a card, or a store.
#pragma once

#include "image_control.h"
#include "pixmap_picture.h"
#include "window_layout.h"

#include <QPoint>
#include <QRect>

#include <functional>

class Sprite : public ImageControl {
public:
    // Cards tell the window what to repaint; stores are never drawn.
    explicit Sprite(std::function<void(const QRect&)> damaged = {});
    explicit Sprite(const PixmapPicture& stored);

    const Picture& picture() const override { return *shownPicture; }
    void setPicture(const Picture& picture) override;
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    void setVisible(bool visible) override;
    void move(int left, int top) override;

    const QPixmap* pixmap() const { return shownPicture ? &shownPicture->pixmap : nullptr; }
    bool isEnabled() const { return enabled_; }
    bool isVisible() const { return visible_; }
    QRect rect() const { return {position, QSize(cardSize, cardSize)}; }

private:
    // Reports an area to repaint, while the sprite is visible.
    void damage(const QRect& area) const;

    // NB the stores outlive every sprite that shows their pictures.
    const PixmapPicture* shownPicture = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
    QPoint position;
    std::function<void(const QRect&)> damaged;
};
