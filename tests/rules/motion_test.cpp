// The motion tick: status lines, steps and bounces.
#include "memory_form.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Motion : ::testing::Test {
    Motion()
    {
        game.load();
    }
    MemoryForm game{std::make_unique<ReplayRandom>()};
};

} // namespace

TEST_F(Motion, BouncesOffTheFixedBoundsWithTheScreenOneStepBehind)
{
    const struct {
        const char* name;
        int place;
        int step;
        bool across;
        int shown[3];   // over three ticks
        int stored[3];
    } cases[] = {
        {"right edge", 320, +1, true, {320, 321, 320}, {321, 320, 319}},
        {"left edge", 0, -1, true, {0, -1, 0}, {-1, 0, 1}},
        {"bottom edge", 270, +1, false, {270, 271, 270}, {271, 270, 269}},
        {"top edge", 0, -1, false, {0, -1, 0}, {-1, 0, 1}},
        {"exactly on the right bound, moving in", 320, -1, true, {320, 319, 318}, {319, 318, 317}},
        {"still", 200, 0, true, {200, 200, 200}, {200, 200, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int& place = c.across ? game.form.x[6] : game.form.y[6];
        (c.across ? game.form.dx : game.form.dy)[6] = c.step;
        place = c.place;
        for (int tick = 0; tick < 3; ++tick) {
            game.tickTimer1();
            const MemoryImage& card = game.cards[6];
            EXPECT_EQ(c.across ? card.left : card.top, c.shown[tick]) << "tick " << tick;
            EXPECT_EQ(place, c.stored[tick]) << "tick " << tick;
        }
        game.form.dx[6] = game.form.dy[6] = 0;
    }
}

TEST_F(Motion, TakesACardDealtAtTheBottomOfTheFieldElevenPixelsFurther)
{
    game.form.y[2] = 259;
    game.form.dy[2] = 1;
    int deepest = 0;
    for (int tick = 0; tick < 30; ++tick) {
        game.tickTimer1();
        deepest = std::max(deepest, game.form.y[2]);
    }
    EXPECT_EQ(deepest, 271);
}

TEST_F(Motion, GathersTheUndealtCardsInTheTopLeftCorner)
{
    for (auto& card : game.cards)
        card.move(99, 99);
    game.tickTimer1();
    for (int i = 0; i < cardCount; ++i) {
        EXPECT_EQ(game.cards[i].left, 0);
        EXPECT_EQ(game.cards[i].top, 0);
        EXPECT_EQ(game.form.x[i], 0);
    }
}

TEST_F(Motion, DrawsTheScoreAndTheMissesLeftInTheTopLeftCorner)
{
    const struct {
        int score;
        int rest;
        const char* first;
        const char* second;
    } cases[] = {
        {0, 10, "SCORE 0", "あと 10  "},
        {12, 3, "SCORE 12", "あと 3  "},
        {5, 0, "SCORE 5", "あと 0  "},
    };
    for (const auto& c : cases) {
        game.form.score = c.score;
        game.form.rest = c.rest;
        game.surface.drawn.clear();
        game.tickTimer1();
        ASSERT_EQ(game.surface.drawn.size(), 2u);
        EXPECT_EQ(game.surface.drawn[0].x, 0);
        EXPECT_EQ(game.surface.drawn[0].y, 0);
        EXPECT_EQ(game.surface.drawn[0].text, c.first);
        EXPECT_EQ(game.surface.drawn[1].x, 0);
        EXPECT_EQ(game.surface.drawn[1].y, 12);
        EXPECT_EQ(game.surface.drawn[1].text, c.second);
    }
}

TEST_F(Motion, KeepsACardMissedPastAnEdgeFromStrayingFurther)
{
    // Card 0 is pressed whenever it stands past a bound, missed with card 1,
    // and handed a fresh step that points outward, ten times over.
    const struct {
        const char* name;
        int place;
        int step;
        bool across;     // the first pick's new step is across, the second's down
        double outward;  // the r that draws the outward step
    } cases[] = {
        {"left edge", 0, -1, true, 0.0},
        {"right edge", 320, +1, true, 0.99},
        {"top edge", 0, -1, false, 0.0},
        {"bottom edge", 270, +1, false, 0.99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryForm play{std::make_unique<ReplayRandom>()};
        play.load();
        play.clickStart();
        Form1& f = play.form;
        f.x[0] = f.y[0] = 150;
        f.dx[0] = f.dy[0] = 0;
        int& place = (c.across ? f.x : f.y)[0];
        const int bound = c.across ? 320 : 270;
        place = c.place;
        (c.across ? f.dx : f.dy)[0] = c.step;
        f.x[1] = f.y[1] = 100;
        f.dx[1] = f.dy[1] = 0;

        int least = c.place, most = c.place;
        for (int miss = 0; miss < 10; ++miss) {
            int ticks = 0;
            do {
                play.tickTimer1();
                const int shown = c.across ? play.cards[0].left : play.cards[0].top;
                least = std::min({least, place, shown});
                most = std::max({most, place, shown});
            } while (++ticks < 1000 && place >= 0 && place <= bound);
            f.rest = 10;
            static_cast<ReplayRandom&>(*play.random).values = {c.outward, c.outward};
            ASSERT_TRUE(play.press(c.across ? 0 : 1));
            ASSERT_TRUE(play.press(c.across ? 1 : 0));
            ASSERT_EQ(play.finishDelay(), 11);
        }
        EXPECT_GE(least, -1);
        EXPECT_LE(most, bound + 1);
    }
}
