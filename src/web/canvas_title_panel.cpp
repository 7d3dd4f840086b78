// canvas_title_panel.cpp: the title panel's drawing, kept by the page as one picture.
#include "canvas_title_panel.h"

#include "game_font.h"
#include "page_calls.h"

void CanvasTitlePanel::setSize(int width, int height)
{
    box.width = width;
    box.height = height;
    stale = true;
}

void CanvasTitlePanel::move(int left, int top)
{
    box.left = left;
    box.top = top;
    changed_ = true;
}

void CanvasTitlePanel::setBackColor(Rgb colour)
{
    back = colour;
    drawing.clear();
    stale = true;
}

void CanvasTitlePanel::drawText(const std::string& text)
{
    // The page draws the panel afresh from what is kept, so text drawn
    // without persistence would never be seen; the game always asks for
    // persistence before drawing.
    if (!keepsDrawing)
        return;
    drawing.push_back({penX, penY, fore, points_, text});
    stale = true;
}

bool CanvasTitlePanel::coversField() const
{
    return visible_ && box.left <= 0 && box.top <= 0 && box.left + box.width >= fieldWidth
        && box.top + box.height >= fieldHeight;
}

bool CanvasTitlePanel::onStart(int x, int y) const
{
    return visible_ && startButton.contains(x - box.left, y - box.top);
}

void CanvasTitlePanel::draw()
{
    changed_ = false;
    if (!visible_)
        return;
    if (stale) {
        page_begin_kept(keptTitle, box.width, box.height, back.red, back.green, back.blue);
        for (const Text& t : drawing)
            drawKeptText(keptTitle, t.x, t.y, pixelsForPoints(t.points), t.colour, t.text);
        stale = false;
    }
    page_draw_kept(keptTitle, box.left, box.top);
    const std::string caption = startCaption;
    page_draw_button(box.left + startButton.left, box.top + startButton.top, startButton.width, startButton.height,
                     startPressed, pixelsForPoints(defaultPoints), caption.data(), static_cast<int>(caption.size()));
}
