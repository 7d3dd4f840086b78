// The game's clock and timers against a fake page clock: the game's pace
// whatever the frames, each timer from its own start, and a background tab
// that waits.
#include "game_clock.h"
#include "game_timers.h"
#include "pace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The page's loop as it runs: frames and presses from a clock the test
// moves, each bringing the game up to its time, with a motion timer of 1 ms
// and a pair's delay of 10 ms as the game asks for them.
struct Page {
    Page()
    {
        motion.setInterval(1);
    }

    void frameAt(double nowMs)
    {
        lastFrame = now;
        now = nowMs;
        timers.runUntil(clock.at(nowMs));
    }

    // The second press of a pair, between frames: the game's time it came at.
    double pressAt(double nowMs)
    {
        timers.runUntil(clock.at(nowMs));
        delayTicks = 0;
        resolvedAt = seenFrom = seenTo = -1;
        delay.setInterval(10);
        return timers.now();
    }

    // Frames every interval() from the current time until untilMs.
    void framesUntil(double untilMs, const std::function<double()>& interval)
    {
        for (double t = now + interval(); t <= untilMs; t += interval())
            frameAt(t);
    }

    GameClock clock;
    GameTimers timers;
    double now = 0;
    double lastFrame = 0;
    // The game's time of each motion tick.
    std::vector<double> motionTicks;
    GameTimer motion{timers, [this] { motionTicks.push_back(timers.now()); }};
    // Resolves on its eleventh tick, as the game's delays do: at this time
    // of the game's clock, seen between these two frames of the page's.
    int delayTicks = 0;
    double resolvedAt = -1;
    double seenFrom = -1;
    double seenTo = -1;
    GameTimer delay{timers, [this] {
        if (++delayTicks == 11) {
            resolvedAt = timers.now();
            seenFrom = lastFrame;
            seenTo = now;
            delay.setInterval(0);
        }
    }};
};

struct Frames {
    std::string name;
    std::function<std::function<double()>()> intervals;
};

class GameClockAtAnyFrameRate : public ::testing::TestWithParam<Frames> {};

void PrintTo(const Frames& frames, std::ostream* out)
{
    *out << frames.name;
}

std::function<double()> every(double ms)
{
    return [ms] { return ms; };
}

constexpr double pairMs = 11 * systemTick;

} // namespace

TEST_P(GameClockAtAnyFrameRate, Ticks62AndAHalfTimesASecondAndShowsAPairFor176MsFromItsPress)
{
    Page page;
    const auto intervals = GetParam().intervals();
    page.frameAt(1000);
    page.framesUntil(11'000, intervals);
    // Ten seconds of frames: every tick due by the last, each at its own
    // time, however the frames fell.
    const auto due = static_cast<std::size_t>(std::floor((page.now - 1000) / systemTick));
    ASSERT_EQ(page.motionTicks.size(), due);
    EXPECT_GE(due, 625u - 6u);
    for (std::size_t i = 0; i < due; ++i)
        ASSERT_EQ(page.motionTicks[i], systemTick * (i + 1.0)) << "tick " << i;

    // Pairs pressed between two frames, early and late in a step: each
    // resolves 176 ms of the game's time after its press, seen at the
    // first frame from then on.
    for (const double share : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE("pressed " + std::to_string(share) + " of the way to the next frame");
        const double next = intervals();
        const double pressPage = page.now + share * next;
        const double pressed = page.pressAt(pressPage);
        ASSERT_NE(std::fmod(pressed, systemTick), 0) << "the press is not mid-step";
        page.frameAt(page.now + next);
        page.framesUntil(page.now + 1000, intervals);
        ASSERT_GT(page.resolvedAt, 0) << "the delay never ended";
        EXPECT_NEAR(page.resolvedAt - pressed, pairMs, 1e-9);
        EXPECT_LT(page.seenFrom, pressPage + pairMs);
        EXPECT_GE(page.seenTo, pressPage + pairMs);
        EXPECT_FALSE(page.delay.isRunning());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, GameClockAtAnyFrameRate,
    ::testing::Values(
        Frames{"at144Hz", [] { return every(1000.0 / 144); }},
        Frames{"at120Hz", [] { return every(1000.0 / 120); }},
        Frames{"at60Hz", [] { return every(1000.0 / 60); }},
        Frames{"at30Hz", [] { return every(1000.0 / 30); }},
        // A busy browser: frames anywhere from 2 to 50 ms apart, and now
        // and then four dropped at 60 Hz.
        Frames{"irregularly", [] {
                   auto random = std::make_shared<std::mt19937>(17);
                   return std::function<double()>([random] {
                       if (std::uniform_int_distribution<int>(0, 49)(*random) == 0)
                           return 5 * 1000.0 / 60;
                       return std::uniform_real_distribution<double>(2, 50)(*random);
                   });
               }}),
    [](const ::testing::TestParamInfo<Frames>& frames) { return frames.param.name; });

TEST(GameClock, WaitsInABackgroundTabAndGoesOnWhereItStopped)
{
    for (const bool toldOfThePause : {true, false}) {
        SCOPED_TRACE(toldOfThePause ? "the page said it went out of view" : "the frames only stopped");
        Page page;
        page.frameAt(0);
        page.framesUntil(2000, every(1000.0 / 60));
        // A pair pressed just before the page went out of view.
        const double pressed = page.pressAt(page.now + 5);
        page.frameAt(page.now + 1000.0 / 60);
        const double stoppedAt = page.timers.now();
        const std::size_t beforePause = page.motionTicks.size();
        if (toldOfThePause)
            page.clock.pause();
        // Half a minute without frames, then frames again.
        page.frameAt(32'000);
        EXPECT_EQ(page.timers.now(), stoppedAt) << "the game's time ran on through the pause";
        EXPECT_EQ(page.motionTicks.size(), beforePause) << "no racing through the missed ticks";
        page.framesUntil(34'000, every(1000.0 / 60));
        EXPECT_NEAR(page.motionTicks.size() - beforePause, 125, 1) << "the pace as before";
        // The pair showed its 176 ms, some before the pause and the rest after.
        EXPECT_NEAR(page.resolvedAt - pressed, pairMs, 1e-9);
        EXPECT_GE(page.seenTo - 32'000, pairMs - (stoppedAt - pressed));
        EXPECT_LT(page.seenFrom - 32'000, pairMs - (stoppedAt - pressed));
    }
}

TEST(GameClock, RunsWithThePageClockButNotAcrossAPause)
{
    struct Step {
        const char* name;
        bool pausedBefore;
        double page;
        double game;
    };
    const Step steps[] = {
        {"the first time seen", false, 5000, 0},
        {"a frame", false, 5016.5, 16.5},
        {"frames dropped", false, 5100, 100},
        {"the longest gap that is no pause", false, 5350, 350},
        {"a press stamped before the frame that ran ahead of it", false, 5340, 350},
        {"the next frame, on with the page's clock", false, 5366, 366},
        {"a gap that ends a pause", false, 5616.5, 366},
        {"on from there", false, 5632.5, 382},
        {"a clock that jumps back", false, 4000, 382},
        {"on from there", false, 4032, 414},
        {"told of a pause", true, 4048, 414},
        {"on from there", false, 4064, 430},
    };
    GameClock clock;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.pausedBefore)
            clock.pause();
        EXPECT_EQ(clock.at(step.page), step.game);
    }
}

TEST(GameTimers, RunEveryTickDueInTimeOrderEachFromWhenItWasSet)
{
    GameTimers timers;
    std::vector<std::pair<char, double>> ticks;
    // Made first, so a tie goes to the motion; it starts the delay at its
    // second tick, as a handler would.
    int motions = 0;
    TimerControl* startsTheDelay = nullptr;
    GameTimer motion{timers, [&] {
        ticks.emplace_back('m', timers.now());
        if (++motions == 2)
            startsTheDelay->setInterval(10);
    }};
    int delays = 0;
    GameTimer delay{timers, [&] {
        ticks.emplace_back('d', timers.now());
        if (++delays == 3)
            delay.setInterval(0);
    }};
    startsTheDelay = &delay;
    GameTimer other{timers, [&] { ticks.emplace_back('o', timers.now()); }};
    // The other starts between two frames, as a press would start it.
    motion.setInterval(1);
    timers.runUntil(20);
    other.setInterval(20);
    // One late frame: every tick due by then.
    timers.runUntil(100);
    const std::vector<std::pair<char, double>> expected = {
        {'m', 16}, {'m', 32}, {'m', 48}, {'d', 48}, {'o', 52}, {'m', 64},
        {'d', 64}, {'m', 80}, {'d', 80}, {'o', 84}, {'m', 96},
    };
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(timers.now(), 100);
    EXPECT_FALSE(delay.isRunning());
    EXPECT_TRUE(other.isRunning());
}
