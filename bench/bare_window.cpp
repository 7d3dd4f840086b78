// bare_window.cpp: the benchmarks' baseline window, in each of its modes.
#include "bare_window.h"

#include "window_font.h"

#include <QPainter>

BareWindow::BareWindow(Mode chosen) : mode(chosen)
{
    setWindowTitle("bare");
    setFixedSize(344, 278);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [this] {
        ++frame;
        if (mode == Mode::onePixel)
            update(0, 0, 1, 1);
        else if (mode != Mode::ticksOnly)
            update();
    });
    timer.start(16);
}

void BareWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 255, 255));
    // Something that moves, so no frame is the same as the last.
    painter.fillRect(frame % 312, 100, 32, 32, Qt::darkGreen);
    if (mode != Mode::withText)
        return;
    painter.setFont(windowFont(48));
    painter.drawText(9, 90, QStringLiteral("もけぴそろえ"));
    painter.setFont(windowFont(11));
    painter.drawText(11, 175, QStringLiteral("マウスでクリックして同じ顔のもけぴを揃えて下さい。"));
}
