// qt_timer.h: a game timer on Qt's clock, at the game's own pace.
#pragma once

#include "timer_control.h"

#include <QTimer>

#include <functional>

class QtTimer : public TimerControl {
public:
    // The game's pace: every interval asked for is rounded up to whole 16 ms
    // ticks, one frame of a 60 Hz screen. The 1 ms motion tick so runs 62.5
    // times a second, cards drifting about 62 pixels a second, slow enough
    // to follow and to catch; eleven ticks of a 10 ms delay show a pair for
    // 176 ms, a glance. Taken as asked, 1 ms would send a card across the
    // field in a third of a second.
    static constexpr int systemTick = 16;

    static int realInterval(int milliseconds);

    explicit QtTimer(std::function<void()> onTick);

    void setInterval(int milliseconds) override;
    bool isRunning() const { return timer.isActive(); }
    int interval() const { return timer.interval(); }

private:
    QTimer timer;
};
