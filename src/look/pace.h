// pace.h: how fast the game's timers really tick.
#pragma once

// The game's pace: every interval asked for is rounded up to whole 16 ms
// ticks, one frame of a 60 Hz screen. The 1 ms motion tick so runs 62.5
// times a second, cards drifting about 62 pixels a second, slow enough to
// follow and to catch; eleven ticks of a 10 ms delay show a pair for 176 ms,
// a glance. Taken as asked, 1 ms would send a card across the field in a
// third of a second.
inline constexpr int systemTick = 16;

// The period a timer asked for this interval ticks at; 0 when stopped.
constexpr int realInterval(int milliseconds)
{
    if (milliseconds <= 0)
        return 0;
    return (milliseconds + systemTick - 1) / systemTick * systemTick;
}
