// canvas_status_lines.cpp: the status lines in the field's text colour, kept by the page with the field's background.
#include "canvas_status_lines.h"

#include "game_font.h"
#include "page_calls.h"
#include "window_layout.h"

void CanvasStatusLines::draw()
{
    if (stale) {
        page_begin_kept(keptField, fieldWidth, fieldHeight, fieldBackground.red, fieldBackground.green,
                        fieldBackground.blue);
        for (const auto& [pen, line] : lines())
            drawKeptText(keptField, pen.x, pen.y, pixelsForPoints(defaultPoints), fieldText, line.text);
        stale = false;
    }
    page_draw_kept(keptField, 0, 0);
}
