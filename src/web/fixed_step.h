// fixed_step.h: whole ticks of the game's pace out of a page's irregular frames.
#pragma once

#include <optional>

// Frames come at the screen's rate (60, 120, 144 Hz), late, or not at all in
// a background tab; the game's timers must tick 62.5 times a second anyway.
// So the real time between frames is counted up, and each frame runs as many
// whole ticks as that time holds.
class FixedStep {
public:
    // A frame later than this after the one before ends a pause (a tab in
    // the background, a machine asleep): the game goes on where it stopped
    // instead of racing through the ticks it missed. Frames dropped by a
    // busy browser come well within it, and are caught up.
    static constexpr double longestGapMs = 250;

    // The whole ticks due at a frame, given its time on the page's clock.
    int ticksAt(double nowMs);
    // No frames for a while: the next one starts the count afresh.
    void pause();

private:
    std::optional<double> lastFrame;
    double owedMs = 0;
};
