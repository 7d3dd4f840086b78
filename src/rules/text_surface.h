// text_surface.h: somewhere a line of text can be drawn at a pen position.
#pragma once

#include <string>

class TextSurface {
public:
    virtual ~TextSurface() = default;

    // The pen is the top-left corner of the next line drawn, in pixels.
    virtual void setPenPosition(int x, int y) = 0;
    // Text is UTF-8.
    virtual void drawText(const std::string& text) = 0;
};
