// canvas_title_panel.h: the title panel, with the START button on it.
#pragma once

#include "game_font.h"
#include "title_panel.h"
#include "window_layout.h"

#include <string>
#include <vector>

class CanvasTitlePanel : public TitlePanel {
public:
    void setVisible(bool visible) override
    {
        visible_ = visible;
        changed_ = true;
    }
    void setSize(int width, int height) override;
    void move(int left, int top) override;
    void setBackColor(Rgb colour) override;
    void setForeColor(Rgb colour) override { fore = colour; }
    void setFontSize(int points) override { points_ = points; }
    void setAutoRedraw(bool persistent) override { keepsDrawing = persistent; }
    void setPenPosition(int x, int y) override { penX = x; penY = y; }
    void drawText(const std::string& text) override;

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
    struct Text {
        int x;
        int y;
        Rgb colour;
        int points;
        std::string text;
    };
    bool visible_ = true;
    Box box = titlePanelAtCreation;
    Rgb back{0, 0, 0};
    Rgb fore{255, 255, 255};
    int points_ = defaultPoints;
    bool keepsDrawing = false;
    int penX = 0;
    int penY = 0;
    std::vector<Text> drawing;
    bool stale = true;
    bool changed_ = true;
    bool startPressed = false;
};
