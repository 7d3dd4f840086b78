// game_clock.cpp: the page's clock, its pauses left out.
#include "game_clock.h"

#include <algorithm>
#include <cmath>

double GameClock::at(double pageMs)
{
    if (!latest || !(std::abs(pageMs - *latest) <= longestGapMs)) {
        // The first time seen, the end of a pause, or a clock that jumped:
        // the game goes on from where it stopped, none of the gap its own.
        behind = pageMs - now;
    } else {
        // An input is stamped when it happened, which can be a little before
        // a frame that ran ahead of it: then the game's time holds.
        now = std::max(now, pageMs - behind);
    }
    latest = pageMs;
    return now;
}

void GameClock::pause()
{
    latest.reset();
}
