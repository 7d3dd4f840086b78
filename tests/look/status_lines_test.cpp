// The status lines, kept by where each was drawn, as both front ends keep them.
#include "status_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A line with what a front end makes of it: here, the times it was laid out.
struct Line {
    std::string text;
    int layouts = 0;
};

// Records each replacement as "x,y: before -> after".
class RecordingLines : public StatusLines<Line> {
public:
    std::vector<std::string> replacements;

private:
    void replaced(Pen pen, const Line& before, Line& line) override
    {
        EXPECT_EQ(line.layouts, 0) << "a new line starts with nothing a front end made of the last";
        ++line.layouts;
        replacements.push_back(std::to_string(pen.x) + "," + std::to_string(pen.y) + ": " + before.text + " -> "
                               + line.text);
    }
};

void draw(RecordingLines& lines, int x, int y, const std::string& text)
{
    lines.setPenPosition(x, y);
    lines.drawText(text);
}

} // namespace

TEST(StatusLines, ALineReplacesOnlyTheLineAtItsPenAndOnlyWhenItsTextIsOther)
{
    RecordingLines lines;
    draw(lines, 0, 0, "SCORE 0");
    draw(lines, 0, 12, "あと 10  ");
    draw(lines, 0, 0, "SCORE 0");
    draw(lines, 0, 12, "あと 10  ");
    draw(lines, 0, 12, "あと 9  ");
    const std::vector<std::string> replacements{"0,0:  -> SCORE 0", "0,12:  -> あと 10  ",
                                                "0,12: あと 10   -> あと 9  "};
    EXPECT_EQ(lines.replacements, replacements);
    ASSERT_EQ(lines.lines().size(), 2U);
    EXPECT_EQ(lines.lines().at({0, 0}).text, "SCORE 0");
    EXPECT_EQ(lines.lines().at({0, 0}).layouts, 1) << "an unchanged line laid out again";
    EXPECT_EQ(lines.lines().at({0, 12}).text, "あと 9  ");
}

TEST(StatusLines, KeepsTheLinesTopToBottomAndLeftToRight)
{
    RecordingLines lines;
    draw(lines, 0, 12, "c");
    draw(lines, 40, 0, "b");
    draw(lines, 0, 0, "a");
    draw(lines, 5, 12, "d");
    std::string order;
    for (const auto& [pen, line] : lines.lines())
        order += line.text;
    EXPECT_EQ(order, "abcd");
}
