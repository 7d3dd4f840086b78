// bare_window.h: the floor for any Qt game of this size: a fixed window that
// repaints all of itself on a 16 ms timer.
#pragma once

#include <QTimer>
#include <QWidget>

class BareWindow : public QWidget {
public:
    enum class Mode {
        whole,
        // Also draws the game's title and how-to line in its Japanese Gothic:
        // the floor for a window that shows Japanese text.
        withText,
        // Repaints a single pixel a tick: what a frame costs beyond painting.
        onePixel,
        // Ticks without painting: what the timer alone costs.
        ticksOnly,
    };

    explicit BareWindow(Mode mode = Mode::whole);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer;
    int frame = 0;
    Mode mode;
};
