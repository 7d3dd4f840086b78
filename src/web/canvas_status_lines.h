// canvas_status_lines.h: the field's surface the status lines are drawn on.
#pragma once

#include "status_lines.h"

#include <string>

// The page lays a line out as it draws it: its text is all there is to keep.
struct CanvasStatusLine {
    std::string text;
};

class CanvasStatusLines : public StatusLines<CanvasStatusLine> {
public:
    // The page's picture of the field is made again, at its new scale.
    void redraw() { stale = true; }
    // The field's background with the lines on it.
    void draw();

private:
    void replaced(Pen, const CanvasStatusLine&, CanvasStatusLine&) override { stale = true; }

    bool stale = true;
};
