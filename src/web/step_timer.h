// step_timer.h: a game timer that ticks on the page's fixed step.
#pragma once

#include "timer_control.h"

#include <functional>

// Each interval asked for runs at its real interval, the game's pace, in
// whole ticks of the fixed step.
class StepTimer : public TimerControl {
public:
    explicit StepTimer(std::function<void()> onTick) : onTick(std::move(onTick)) {}

    void setInterval(int milliseconds) override;
    // One tick of the game's clock has passed.
    void step();

    bool isRunning() const { return period != 0; }

private:
    int period = 0;  // in ticks
    int ticksLeft = 0;
    std::function<void()> onTick;
};
