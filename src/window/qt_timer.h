// qt_timer.h: a game timer on Qt's clock, at the game's own pace.
#pragma once

#include "pace.h"
#include "timer_control.h"

#include <QTimer>

#include <functional>

// Each interval asked for runs at its real interval, the game's pace.
class QtTimer : public TimerControl {
public:
    explicit QtTimer(std::function<void()> onTick);

    void setInterval(int milliseconds) override;
    bool isRunning() const { return timer.isActive(); }
    int interval() const { return timer.interval(); }

private:
    QTimer timer;
};
