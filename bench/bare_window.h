// bare_window.h: the floor for any Qt game of this size: a fixed window that
// repaints all of itself on a 16 ms timer.
#pragma once

#include <QTimer>
#include <QWidget>

class BareWindow : public QWidget {
public:
    // With text, it also draws the game's title and how-to line in its
    // Japanese Gothic: the floor for a window that shows Japanese text.
    explicit BareWindow(bool withText = false);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer;
    int frame = 0;
    bool withText;
};
