// The game's number text and its random draws.
#include "numtext.h"
#include "random_source.h"
#include "memory_controls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>

TEST(Numtext, LeadsWithASpaceOrAMinusSign)
{
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {0, " 0"}, {7, " 7"}, {10, " 10"}, {-1, "-1"}, {-42, "-42"},
        {INT_MIN, "-2147483648"}, {INT_MAX, " 2147483647"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numtext(c.n), c.text) << "n = " << c.n;
}

TEST(Draws, MapEachRToTheRightWholeNumber)
{
    const struct {
        double r;
        int below320;
        int step;
    } cases[] = {
        {0.0, 0, -1},
        {0.42, 134, -1},      // floor(7r) = 2
        {0.43, 137, 0},       // floor(7r) = 3
        {0.57, 182, 0},
        {0.58, 185, 1},       // floor(7r) = 4
        {0x1.fffffffffffffp-1, 319, 1},  // the largest r below 1
    };
    for (const auto& c : cases) {
        ReplayRandom random;
        random.values = {c.r, c.r};
        EXPECT_EQ(rndbelow(random, 320), c.below320) << "r = " << c.r;
        EXPECT_EQ(rndstep(random), c.step) << "r = " << c.r;
        EXPECT_EQ(random.draws, 2) << "each draw takes one new r";
    }
}

TEST(ClockRandom, StaysInTheUnitIntervalAndStepsWithOddsThreeOneThree)
{
    // Seeded as the game seeds itself, from the clock, and said, so a
    // failure can be replayed.
    const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
    ClockRandom random;
    random.reseed(seed);
    constexpr int draws = 70000;
    int counts[3] = {};
    for (int i = 0; i < draws; ++i) {
        const double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++counts[rndstep(random) + 1];
    }
    // Six standard deviations either side of 30000, 10000, 30000.
    EXPECT_NEAR(counts[0], 30000, 800);
    EXPECT_NEAR(counts[1], 10000, 600);
    EXPECT_NEAR(counts[2], 30000, 800);
}
