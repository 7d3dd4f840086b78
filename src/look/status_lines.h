// status_lines.h: the status lines as every front end keeps them, by where each was drawn.
#pragma once

#include "text_surface.h"

#include <map>
#include <string>
#include <utility>

// Where a line was drawn: its top-left corner. Lines are kept top to bottom,
// and left to right along a row.
struct Pen {
    int x;
    int y;

    friend bool operator<(Pen a, Pen b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

// A line drawn at a pen position replaces the line that stood there before,
// as opaque text over the field's background would. Line is what a front
// end keeps of each: its text, in a member named text, and whatever it
// draws it with, which it makes in replaced().
template <typename Line>
class StatusLines : public TextSurface {
public:
    void setPenPosition(int x, int y) final { pen = {x, y}; }
    void drawText(const std::string& text) final
    {
        // The game writes its lines every tick, and they seldom change.
        const auto [at, added] = lines_.try_emplace(pen);
        if (!added && at->second.text == text)
            return;
        const Line before = std::exchange(at->second, {});
        at->second.text = text;
        replaced(at->first, before, at->second);
    }

    const std::map<Pen, Line>& lines() const { return lines_; }

protected:
    // The line at a pen is another now; before a first line there, before
    // holds nothing.
    virtual void replaced(Pen pen, const Line& before, Line& line) = 0;

private:
    Pen pen{0, 0};
    std::map<Pen, Line> lines_;
};
