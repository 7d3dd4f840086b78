// game_timers.h: the game's timers on the game's clock, each from its own start.
#pragma once

#include "timer_control.h"

#include <functional>
#include <vector>

class GameTimer;

// Every timer's ticks, run in time order as the game's clock passes them:
// the order the desktop's timers, each timing itself, fire in.
class GameTimers {
public:
    GameTimers() = default;
    GameTimers(const GameTimers&) = delete;
    GameTimers& operator=(const GameTimers&) = delete;

    // The game's time: an event's while its handler runs.
    double now() const { return now_; }
    // Runs every tick due by this time of the game's clock, which never goes
    // back, and whether any ran. A tie goes to the timer made first.
    bool runUntil(double gameMs);

private:
    friend class GameTimer;
    std::vector<GameTimer*> made;  // in the order made
    double now_ = 0;
};

// Each interval asked for runs at its real interval, the game's pace, from
// the moment it is set: a press's delay from the press.
class GameTimer : public TimerControl {
public:
    // The timers outlive it.
    GameTimer(GameTimers& timers, std::function<void()> onTick);
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    void setInterval(int milliseconds) override;
    bool isRunning() const { return period != 0; }

private:
    friend class GameTimers;
    GameTimers& timers;
    std::function<void()> onTick;
    int period = 0;
    double due = 0;  // on the game's clock
};
