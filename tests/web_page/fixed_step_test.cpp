// The page's fixed time step against a fake clock: the game's pace whatever
// the frames, and a background tab that waits.
#include "fixed_step.h"
#include "step_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>

namespace {

// The page's loop as it runs: frames from a clock the test moves, each
// running the ticks due, with a motion timer of 1 ms and a pair's delay of
// 10 ms as the game asks for them.
struct Page {
    Page()
    {
        motion.setInterval(1);
    }

    void frameAt(double nowMs)
    {
        now = nowMs;
        for (int ticks = step.ticksAt(nowMs); ticks > 0; --ticks) {
            motion.step();
            delay.step();
        }
    }

    // Frames every intervalMs from the current time until untilMs.
    void framesUntil(double untilMs, const std::function<double()>& interval)
    {
        for (double t = now + interval(); t <= untilMs; t += interval())
            frameAt(t);
    }

    FixedStep step;
    double now = 0;
    int motionTicks = 0;
    StepTimer motion{[this] { ++motionTicks; }};
    // Resolves on its eleventh tick, as the game's delays do.
    int delayTicks = 0;
    double resolvedAt = -1;
    StepTimer delay{[this] {
        if (++delayTicks == 11) {
            resolvedAt = now;
            delay.setInterval(0);
        }
    }};
};

struct Frames {
    std::string name;
    std::function<std::function<double()>()> intervals;
};

class FixedStepAtAnyFrameRate : public ::testing::TestWithParam<Frames> {};

void PrintTo(const Frames& frames, std::ostream* out)
{
    *out << frames.name;
}

std::function<double()> every(double ms)
{
    return [ms] { return ms; };
}

} // namespace

TEST_P(FixedStepAtAnyFrameRate, Ticks62AndAHalfTimesASecondAndShowsAPairFor176Ms)
{
    Page page;
    const auto intervals = GetParam().intervals();
    page.frameAt(1000);
    page.framesUntil(11'000, intervals);
    // Ten seconds of frames hold 625 ticks, less what the last frame has not
    // reached yet.
    EXPECT_GE(page.motionTicks, 625 - 4);
    EXPECT_LE(page.motionTicks, 625);

    // A pair pressed between two frames resolves eleven ticks on, seen at
    // the first frame after them.
    const double pressedAt = page.now;
    page.delay.setInterval(10);
    page.framesUntil(pressedAt + 1000, intervals);
    ASSERT_GT(page.resolvedAt, 0) << "the delay never ended";
    EXPECT_GE(page.resolvedAt - pressedAt, 176 - 16);
    EXPECT_LE(page.resolvedAt - pressedAt, 176 + 50);
    EXPECT_FALSE(page.delay.isRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepAtAnyFrameRate,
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

TEST(FixedStep, WaitsInABackgroundTabAndGoesOnWhereItStopped)
{
    for (const bool toldOfThePause : {true, false}) {
        SCOPED_TRACE(toldOfThePause ? "the page said it went out of view" : "the frames only stopped");
        Page page;
        page.frameAt(0);
        page.framesUntil(2000, every(1000.0 / 60));
        const int beforePause = page.motionTicks;
        if (toldOfThePause)
            page.step.pause();
        // Half a minute without frames, then frames again.
        page.frameAt(32'000);
        EXPECT_LE(page.motionTicks - beforePause, 1) << "no racing through the missed ticks";
        page.framesUntil(34'000, every(1000.0 / 60));
        EXPECT_NEAR(page.motionTicks - beforePause, 125, 2) << "the pace as before";
    }
}

TEST(FixedStep, TakesNoTicksFromAClockThatGoesBack)
{
    FixedStep step;
    step.ticksAt(5000);
    EXPECT_EQ(step.ticksAt(4000), 0);
    EXPECT_EQ(step.ticksAt(4032), 2);
}
