// step_timer.cpp: a timer counting down the fixed step's ticks.
#include "step_timer.h"

#include "pace.h"

void StepTimer::setInterval(int milliseconds)
{
    period = realInterval(milliseconds) / systemTick;
    ticksLeft = period;
}

void StepTimer::step()
{
    if (period == 0 || --ticksLeft > 0)
        return;
    // Wound up again first: the handler may stop the timer or restart it.
    ticksLeft = period;
    onTick();
}
