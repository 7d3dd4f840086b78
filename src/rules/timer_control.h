// timer_control.h: a periodic timer; its interval doubles as game state.
#pragma once

class TimerControl {
public:
    virtual ~TimerControl() = default;

    // Milliseconds between ticks; 0 stops the timer. Takes effect at once.
    virtual void setInterval(int milliseconds) = 0;
};
