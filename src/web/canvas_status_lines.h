// canvas_status_lines.h: the field's surface the status lines are drawn on.
#pragma once

#include "text_surface.h"

#include <map>
#include <string>
#include <utility>

// A line drawn at a pen position replaces the line that stood there before,
// as opaque text over the field's background would.
class CanvasStatusLines : public TextSurface {
public:
    void setPenPosition(int x, int y) override { pen = {y, x}; }
    void drawText(const std::string& text) override;

    // The page's picture of the field is made again, at its new scale.
    void redraw() { stale = true; }
    // The field's background with the lines on it.
    void draw();

private:
    std::pair<int, int> pen;  // top, then left
    std::map<std::pair<int, int>, std::string> lines;
    bool stale = true;
};
