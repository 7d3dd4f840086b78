// game_clock.h: the game's time, the page's clock less its pauses.
#pragma once

#include <optional>

// Frames come at the screen's rate (60, 120, 144 Hz), late, or not at all in
// a background tab. The game's time runs with the page's clock, but not
// across a pause: back in view, the game goes on where it stopped instead of
// racing through what it missed.
class GameClock {
public:
    // A gap longer than this since the last time seen ends a pause (a tab in
    // the background, a machine asleep). Frames dropped by a busy browser
    // come well within it, and their time is the game's.
    static constexpr double longestGapMs = 250;

    // The game's time at this time of the page's clock, a frame's or an
    // input event's; 0 at the first. Never goes back.
    double at(double pageMs);
    // No frames for a while: the next time seen goes on from where it stopped.
    void pause();

private:
    std::optional<double> latest;  // on the page's clock
    double behind = 0;             // the page's time less the game's: before the first, and pauses
    double now = 0;
};
