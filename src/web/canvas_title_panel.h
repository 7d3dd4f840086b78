// canvas_title_panel.h: the title panel, with the START button on it.
#pragma once

#include "kept_title_panel.h"
#include "window_layout.h"

class CanvasTitlePanel : public KeptTitlePanel {
public:
    void setVisible(bool visible) override
    {
        visible_ = visible;
        changed_ = true;
    }
    void setSize(int width, int height) override;
    void move(int left, int top) override;

    bool isVisible() const { return visible_; }
    // Shown over the whole field, so that nothing under it shows.
    bool coversField() const;
    // Whether a place of the field lies on START.
    bool onStart(int x, int y) const;
    void setStartPressed(bool pressed)
    {
        changed_ |= pressed != startPressed;
        startPressed = pressed;
    }
    bool isStartPressed() const { return startPressed; }

    // The page's picture of the panel is made again, at its new scale.
    void redraw() { stale = true; }
    // Whether the panel looks other than when it was last drawn.
    bool changed() const { return changed_ || stale; }
    void draw();

private:
    void keptChanged() override { stale = true; }

    bool visible_ = true;
    Box box = titlePanelAtCreation;
    bool stale = true;
    bool changed_ = true;
    bool startPressed = false;
};
