// qt_timer.h: a game timer on Qt's clock, at the pace the game was made for.
#pragma once

#include "timer_control.h"

#include <QTimer>

#include <functional>

class QtTimer : public TimerControl {
public:
    // Requested intervals are rounded up to whole ticks of this clock, as the
    // desktops the game was made for did: 1 ms runs at 62.5 ticks a second,
    // and eleven 10 ms ticks show a pair for about 176 ms.
    static constexpr int systemTick = 16;

    static int realInterval(int milliseconds);

    explicit QtTimer(std::function<void()> onTick);

    void setInterval(int milliseconds) override;
    bool isRunning() const { return timer.isActive(); }
    int interval() const { return timer.interval(); }

private:
    QTimer timer;
};
