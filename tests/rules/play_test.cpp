// Picking pairs: the delays, points, misses, new deals and game over.
#include "memory_form.h"

#include <gtest/gtest.h>

namespace {

struct Play : ::testing::Test {
    Play()
    {
        game.load();
        game.clickStart();
    }

    // Presses both cards and lets the delay run out.
    void pair(int first, int second)
    {
        ASSERT_TRUE(game.press(first)) << "card " << first;
        ASSERT_TRUE(game.press(second)) << "card " << second;
        ASSERT_EQ(game.finishDelay(), 11);
    }

    void miss() { pair(0, 1); }

    void findAllFivePairs()
    {
        for (int k = 0; k < faceCount; ++k)
            pair(k, k + 5);
    }

    MemoryForm game{std::make_unique<SeededRandom>(1)};
};

} // namespace

TEST_F(Play, TurnsAPressedCardFaceUpAndStopsIt)
{
    game.form.dx[3] = game.form.dy[3] = 1;
    game.press(3);
    EXPECT_EQ(game.pictureOf(3), "mokepi3");
    EXPECT_FALSE(game.cards[3].enabled);
    EXPECT_EQ(game.form.dx[3], 0);
    EXPECT_EQ(game.form.dy[3], 0);
    EXPECT_EQ(game.form.picks, 1);
    EXPECT_EQ(game.form.busy, 0);
    EXPECT_FALSE(game.press(3)) << "a face-up card is deaf";
}

TEST_F(Play, ScoresExactlyTheCardsFiveApart)
{
    for (int i = 0; i < cardCount; ++i) {
        for (int j = 0; j < cardCount; ++j) {
            if (i == j)
                continue;
            game.form.clear();
            game.form.rest = 10;
            game.press(i);
            game.press(j);
            const bool pairs = (i - j == 5 || j - i == 5);
            EXPECT_EQ(game.Timer3.running(), pairs) << i << " and " << j;
            EXPECT_EQ(game.Timer2.running(), !pairs) << i << " and " << j;
            EXPECT_EQ(game.form.busy, 1);
            EXPECT_EQ(game.form.picks, 0);
            game.finishDelay();
        }
    }
}

TEST_F(Play, ShowsAPairForElevenTicksAndIgnoresPressesMeanwhile)
{
    for (bool match : {true, false}) {
        SCOPED_TRACE(match ? "match" : "miss");
        game.form.clear();
        game.press(2);
        game.press(match ? 7 : 4);
        for (int tick = 1; tick <= 10; ++tick) {
            match ? game.tickTimer3() : game.tickTimer2();
            for (int card : {0, 9})
                game.press(card);
            EXPECT_EQ(game.pictureOf(0), "usiro") << "pressed while busy";
            EXPECT_EQ(game.pictureOf(9), "usiro") << "pressed while busy";
            EXPECT_EQ(game.pictureOf(2), "mokepi2");
        }
        EXPECT_EQ(game.form.busy, 1);
        match ? game.tickTimer3() : game.tickTimer2();
        EXPECT_EQ(game.form.busy, 0);
        EXPECT_FALSE(game.Timer2.running());
        EXPECT_FALSE(game.Timer3.running());
        EXPECT_EQ(game.form.wait[2] + game.form.wait[3], 0);
    }
}

TEST_F(Play, RemovesAMatchedPairForAPoint)
{
    pair(4, 9);
    EXPECT_EQ(game.form.score, 1);
    for (int card : {4, 9}) {
        EXPECT_FALSE(game.cards[card].visible);
        EXPECT_FALSE(game.cards[card].enabled);
        EXPECT_EQ(game.pictureOf(card), "mokepi4");
    }
    EXPECT_EQ(game.form.rest, 10);
}

TEST_F(Play, TurnsAMissBackAndSetsItMovingAlongOneAxisEach)
{
    int seenMoving = 0;
    for (int round = 0; round < 20; ++round) {
        game.form.x[6] = 100;
        game.form.y[6] = 100;
        game.form.x[2] = 200;
        game.form.y[2] = 150;
        pair(6, 2);
        EXPECT_EQ(game.pictureOf(6), "usiro");
        EXPECT_EQ(game.pictureOf(2), "usiro");
        EXPECT_TRUE(game.cards[6].enabled);
        EXPECT_TRUE(game.cards[2].enabled);
        EXPECT_EQ(game.form.dy[6], 0) << "the first pick moves only across";
        EXPECT_EQ(game.form.dx[2], 0) << "the second pick moves only down or up";
        EXPECT_EQ(game.form.x[6], 100) << "turned back where it stands";
        EXPECT_EQ(game.form.y[2], 150);
        seenMoving += (game.form.dx[6] != 0) + (game.form.dy[2] != 0);
        game.form.rest = 10;
    }
    EXPECT_GT(seenMoving, 0);
}

TEST_F(Play, EndsTheGameOnTheEleventhMissOfTheFirstDeal)
{
    for (int n = 1; n <= 10; ++n) {
        miss();
        EXPECT_EQ(game.form.rest, 10 - n);
    }
    EXPECT_TRUE(game.message.shown.empty());

    // While the message is open the lost pair is already face down.
    std::vector<std::string> picturesWhileOpen;
    game.message.onShow = [&] {
        picturesWhileOpen = {game.pictureOf(0), game.pictureOf(1)};
        EXPECT_EQ(game.form.rest, 0);
        EXPECT_FALSE(game.title.visible);
    };
    game.title.calls.clear();
    miss();

    ASSERT_EQ(game.message.shown.size(), 1u);
    EXPECT_EQ(game.message.shown[0].text, "SCORE 0");
    EXPECT_EQ(game.message.shown[0].caption, "GAME OVER");
    EXPECT_EQ(picturesWhileOpen, (std::vector<std::string>{"usiro", "usiro"}));
    EXPECT_TRUE(game.title.visible) << "closing the message brings the title back";
    EXPECT_EQ(game.title.calls.front(), "show");
    EXPECT_EQ(game.form.score, 0);
    EXPECT_EQ(game.form.limit, 11);
    EXPECT_EQ(game.form.rest, 0);

    game.clickStart();
    EXPECT_EQ(game.form.rest, 10) << "a new game allows ten misses again";
}

TEST_F(Play, WaitsForTheGameOverMessageWhileTheCardsDriftOn)
{
    // A front end that cannot wait inside a call closes the message later.
    game.message.keepsOpen = true;
    game.form.rest = 0;
    game.form.score = 7;
    miss();
    ASSERT_TRUE(game.message.isOpen());
    EXPECT_FALSE(game.title.visible) << "no new game before the message is closed";
    EXPECT_EQ(game.form.score, 7);
    EXPECT_FALSE(game.Timer2.running());
    EXPECT_FALSE(game.Timer3.running());

    game.form.x[4] = 100;
    game.form.dx[4] = 1;
    for (int tick = 0; tick < 5; ++tick)
        game.tickTimer1();
    EXPECT_EQ(game.form.x[4], 105) << "the cards drift on behind the message";
    EXPECT_EQ(game.cards[4].left, 104);
    EXPECT_FALSE(game.press(4)) << "the cards are deaf while the message is open";

    game.message.close();
    EXPECT_FALSE(game.message.isOpen());
    EXPECT_TRUE(game.title.visible) << "closing the message brings the title back";
    EXPECT_EQ(game.form.score, 0);
    EXPECT_EQ(game.form.limit, 11);
    EXPECT_EQ(game.message.shown.size(), 1u);
}

TEST_F(Play, EndsTheGameOnTheMissAfterTheLastOneAllowed)
{
    game.form.rest = 0;
    game.form.score = 23;
    miss();
    ASSERT_EQ(game.message.shown.size(), 1u);
    EXPECT_EQ(game.message.shown[0].text, "SCORE 23");
}

TEST_F(Play, DealsAgainAtOnceOnTheFifthPairWithOneMissFewer)
{
    miss();
    findAllFivePairs();
    EXPECT_EQ(game.form.score, 5);
    EXPECT_EQ(game.form.rest, 9);
    for (int i = 0; i < cardCount; ++i) {
        EXPECT_TRUE(game.cards[i].visible);
        EXPECT_TRUE(game.cards[i].enabled);
        EXPECT_EQ(game.pictureOf(i), "usiro");
    }
    game.tickTimer1();
    EXPECT_EQ(game.surface.drawn.back().text, "あと 9  ");

    for (int deal = 2; deal <= 10; ++deal)
        findAllFivePairs();
    EXPECT_EQ(game.form.score, 50);
    EXPECT_EQ(game.form.rest, 3);
    EXPECT_TRUE(game.message.shown.empty());
}
