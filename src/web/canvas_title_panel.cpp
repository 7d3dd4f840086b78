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
        page_begin_kept(keptTitle, box.width, box.height, back().red, back().green, back().blue);
        for (const Text& t : kept())
            drawKeptText(keptTitle, t.x, t.y, pixelsForPoints(t.points), t.colour, t.text);
        stale = false;
    }
    page_draw_kept(keptTitle, box.left, box.top);
    const std::string caption = startCaption;
    page_draw_button(box.left + startButton.left, box.top + startButton.top, startButton.width, startButton.height,
                     startPressed, pixelsForPoints(defaultPoints), caption.data(), static_cast<int>(caption.size()));
}
