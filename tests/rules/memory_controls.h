// memory_controls.h: controls that only remember what the rules set on them,
// so a whole game can be played and checked without a screen.
#pragma once

#include "image_control.h"
#include "message_box.h"
#include "random_source.h"
#include "text_surface.h"
#include "timer_control.h"
#include "title_panel.h"

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

// A picture known by its name, so a test can tell which store it came from.
struct NamedPicture : Picture {
    explicit NamedPicture(std::string name) : name(std::move(name)) {}
    std::string name;
};

class MemoryImage : public ImageControl {
public:
    MemoryImage() = default;
    explicit MemoryImage(const Picture& stored) : shown(&stored) {}

    const Picture& picture() const override { return *shown; }
    void setPicture(const Picture& picture) override { shown = &picture; }
    void setEnabled(bool value) override { enabled = value; }
    void setVisible(bool value) override { visible = value; }
    void move(int newLeft, int newTop) override { left = newLeft; top = newTop; }

    // The name of the picture shown, "" before any.
    std::string pictureName() const;

    const Picture* shown = nullptr;
    bool enabled = true;
    bool visible = true;
    int left = 0;
    int top = 0;
};

class MemoryTimer : public TimerControl {
public:
    void setInterval(int milliseconds) override { interval = milliseconds; }
    bool running() const { return interval != 0; }

    int interval = 0;
};

class MemorySurface : public TextSurface {
public:
    void setPenPosition(int x, int y) override { penX = x; penY = y; }
    void drawText(const std::string& text) override;

    struct Line {
        int x;
        int y;
        std::string text;
    };
    std::vector<Line> drawn;
    int penX = 0;
    int penY = 0;
};

// Records every call as a line of text, in order.
class MemoryTitlePanel : public TitlePanel {
public:
    void setVisible(bool value) override;
    void setSize(int width, int height) override;
    void move(int left, int top) override;
    void setBackColor(Rgb colour) override;
    void setForeColor(Rgb colour) override;
    void setFontSize(int points) override;
    void setAutoRedraw(bool persistent) override;
    void setPenPosition(int x, int y) override;
    void drawText(const std::string& text) override;

    bool visible = true;
    std::vector<std::string> calls;
};

class MemoryMessageBox : public MessageBox {
public:
    struct Shown {
        std::string text;
        std::string caption;
    };
    // Closed at once, unless a test keeps it open; onShow lets a test look
    // at the game while it is open.
    void show(const std::string& text, const std::string& caption, std::function<void()> closed) override;
    // Closes the message a test kept open.
    void close();
    bool isOpen() const { return static_cast<bool>(closing); }

    std::vector<Shown> shown;
    std::function<void()> onShow;
    bool keepsOpen = false;

private:
    std::function<void()> closing;
};

// Draws from a fixed seed; each reseed moves on to the next seed in turn,
// so a replay of a run sees the same games.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : seed(seed), generator(seed) {}
    void reseedFromClock() override;
    double next() override;

    unsigned seed;
    int reseeds = 0;

private:
    std::mt19937 generator;
};

// Hands out the values of r a test queued, then 0.
class ReplayRandom : public RandomSource {
public:
    void reseedFromClock() override { ++reseeds; }
    double next() override;

    std::deque<double> values;
    int reseeds = 0;
    int draws = 0;
};
