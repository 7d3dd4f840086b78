// title_panel.h: the panel laid over the field before a game and after it.
#pragma once

#include "rgb.h"
#include "text_surface.h"

class TitlePanel : public TextSurface {
public:
    virtual void setVisible(bool visible) = 0;
    virtual void setSize(int width, int height) = 0;
    virtual void move(int left, int top) = 0;
    // Also wipes everything drawn on the panel so far.
    virtual void setBackColor(Rgb colour) = 0;
    virtual void setForeColor(Rgb colour) = 0;
    virtual void setFontSize(int points) = 0;
    // What is drawn from now on stays until the panel is wiped, and comes
    // back whenever the panel is uncovered.
    virtual void setAutoRedraw(bool persistent) = 0;
};
