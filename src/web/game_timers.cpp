// game_timers.cpp: ticks due on the game's clock, in the order they fall due.
#include "game_timers.h"

#include "pace.h"

#include <utility>

bool GameTimers::runUntil(double gameMs)
{
    bool ran = false;
    for (;;) {
        GameTimer* next = nullptr;
        for (GameTimer* timer : made) {
            if (timer->isRunning() && timer->due <= gameMs && (!next || timer->due < next->due))
                next = timer;
        }
        if (!next)
            break;
        now_ = next->due;
        // Wound up again first, from when it fell due, so that it keeps its
        // pace however late the frame; the handler may stop or restart it.
        next->due += next->period;
        next->onTick();
        ran = true;
    }
    now_ = gameMs;
    return ran;
}

GameTimer::GameTimer(GameTimers& timers, std::function<void()> onTick) : timers(timers), onTick(std::move(onTick))
{
    timers.made.push_back(this);
}

void GameTimer::setInterval(int milliseconds)
{
    period = realInterval(milliseconds);
    due = timers.now() + period;
}
