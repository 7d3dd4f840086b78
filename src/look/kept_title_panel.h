// kept_title_panel.h: the title panel's drawing, kept as text as every front end keeps it.
#pragma once

#include "game_font.h"
#include "rgb.h"
#include "title_panel.h"

#include <string>
#include <vector>

// Kept as text, with the pen, colour and size each was drawn with, so a
// front end can draw it sharp at any scale. A front end realizes the rest
// of the panel, and draws it afresh from this whenever keptChanged() says.
class KeptTitlePanel : public TitlePanel {
public:
    struct Text {
        int x;
        int y;
        Rgb colour;
        int points;
        std::string text;

        friend bool operator==(const Text&, const Text&) = default;
    };

    void setBackColor(Rgb colour) final;
    void setForeColor(Rgb colour) final { fore = colour; }
    void setFontSize(int points) final { points_ = points; }
    void setAutoRedraw(bool persistent) final { persistent_ = persistent; }
    void setPenPosition(int x, int y) final
    {
        penX = x;
        penY = y;
    }
    void drawText(const std::string& text) final;

    Rgb back() const { return back_; }
    const std::vector<Text>& kept() const { return kept_; }

protected:
    // The background, or what is drawn on it, is other than before.
    virtual void keptChanged() = 0;

private:
    Rgb back_{0, 0, 0};
    Rgb fore{255, 255, 255};
    int points_ = defaultPoints;
    bool persistent_ = false;
    int penX = 0;
    int penY = 0;
    std::vector<Text> kept_;
};
