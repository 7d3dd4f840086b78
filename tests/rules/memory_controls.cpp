// memory_controls.cpp: in-memory controls that record what the rules set on them.
#include "memory_controls.h"

#include <utility>

std::string MemoryImage::pictureName() const
{
    return shown ? static_cast<const NamedPicture*>(shown)->name : "";
}

void MemorySurface::drawText(const std::string& text)
{
    drawn.push_back({penX, penY, text});
}

namespace {

std::string rgbText(Rgb c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

} // namespace

void MemoryTitlePanel::setVisible(bool value)
{
    visible = value;
    calls.push_back(value ? "show" : "hide");
}

void MemoryTitlePanel::setSize(int width, int height)
{
    calls.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
}

void MemoryTitlePanel::move(int left, int top)
{
    calls.push_back("move " + std::to_string(left) + "," + std::to_string(top));
}

void MemoryTitlePanel::setBackColor(Rgb colour)
{
    calls.push_back("back " + rgbText(colour));
}

void MemoryTitlePanel::setForeColor(Rgb colour)
{
    calls.push_back("fore " + rgbText(colour));
}

void MemoryTitlePanel::setFontSize(int points)
{
    calls.push_back("font " + std::to_string(points));
}

void MemoryTitlePanel::setAutoRedraw(bool persistent)
{
    calls.push_back(persistent ? "autoredraw on" : "autoredraw off");
}

void MemoryTitlePanel::setPenPosition(int x, int y)
{
    calls.push_back("pen " + std::to_string(x) + "," + std::to_string(y));
}

void MemoryTitlePanel::drawText(const std::string& text)
{
    calls.push_back("text " + text);
}

void MemoryMessageBox::show(const std::string& text, const std::string& caption, std::function<void()> closed)
{
    shown.push_back({text, caption});
    closing = std::move(closed);
    if (onShow)
        onShow();
    if (!keepsOpen)
        close();
}

void MemoryMessageBox::close()
{
    // Cleared first: what it runs may show the message again.
    auto closed = std::exchange(closing, nullptr);
    closed();
}

void SeededRandom::reseedFromClock()
{
    ++reseeds;
    generator.seed(seed + reseeds);
}

double SeededRandom::next()
{
    return std::uniform_int_distribution<int>(0, (1 << 24) - 1)(generator) * 0x1.0p-24;
}

double ReplayRandom::next()
{
    ++draws;
    if (values.empty())
        return 0.0;
    const double r = values.front();
    values.pop_front();
    return r;
}
