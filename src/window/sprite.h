// sprite.h: a 32 x 32 picture the window draws at a place: a card, or a store.
#pragma once

#include "image_control.h"
#include "pixmap_picture.h"

#include <QPoint>
#include <QRect>

#include <functional>

class Sprite : public ImageControl {
public:
    static constexpr int size = 32;

    // Cards tell the window what to repaint; stores are never drawn.
    explicit Sprite(std::function<void(const QRect&)> damaged = {});
    explicit Sprite(const PixmapPicture& stored);

    const Picture& picture() const override { return *shown; }
    void setPicture(const Picture& picture) override;
    void setEnabled(bool enabled) override { pressable = enabled; }
    void setVisible(bool visible) override;
    void move(int left, int top) override;

    const QPixmap* pixmap() const { return shown ? &shown->pixmap : nullptr; }
    bool isEnabled() const { return pressable; }
    bool isVisible() const { return drawn; }
    QRect rect() const { return {place, QSize(size, size)}; }

private:
    void damage(const QRect& area) const;

    // NB the stores outlive every sprite that shows their pictures.
    const PixmapPicture* shown = nullptr;
    bool pressable = true;
    bool drawn = true;
    QPoint place;
    std::function<void(const QRect&)> damaged;
};
