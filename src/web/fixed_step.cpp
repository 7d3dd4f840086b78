// fixed_step.cpp: the page's clock counted into the game's ticks.
#include "fixed_step.h"

#include "pace.h"

#include <cmath>

int FixedStep::ticksAt(double nowMs)
{
    const bool resumes = !lastFrame || !(nowMs >= *lastFrame) || nowMs - *lastFrame > longestGapMs;
    if (resumes) {
        lastFrame = nowMs;
        owedMs = 0;
        return 0;
    }
    owedMs += nowMs - *lastFrame;
    lastFrame = nowMs;
    const int ticks = static_cast<int>(std::floor(owedMs / systemTick));
    owedMs -= ticks * systemTick;
    return ticks;
}

void FixedStep::pause()
{
    lastFrame.reset();
}
