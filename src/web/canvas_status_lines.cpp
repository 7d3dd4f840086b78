// canvas_status_lines.cpp: the status lines in the field's text colour.
#include "canvas_status_lines.h"

#include "game_font.h"
#include "page_calls.h"
#include "window_layout.h"

void CanvasStatusLines::draw() const
{
    for (const auto& [at, text] : lines)
        ::drawText(at.second, at.first, pixelsForPoints(defaultPoints), fieldText, text);
}
