// A new game, the title panel's drawing and dealing.
#include "memory_form.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<ReplayRandom> replay()
{
    return std::make_unique<ReplayRandom>();
}

const std::vector<std::string> titleDrawing = {
    "show",
    "size 360x310",
    "move -1,-1",
    "back 0,0,0",
    "font 48",
    "autoredraw on",
    "pen 13,33",
    "fore 0,128,0",
    "text もけぴそろえ",
    "pen 10,30",
    "fore 0,255,0",
    "text もけぴそろえ",
    "fore 255,255,255",
    "pen 15,140",
    "font 11",
    "text あそびかた",
    "pen 12,160",
    "text マウスでクリックして同じ顔のもけぴを揃えて下さい。",
    "pen 17,260",
    "font 14",
    "text ミスが尽きるとゲームオーバー",
};

} // namespace

// Nothing shows the members' initial zeros but the cards gathering under the
// title panel, which the motion test watches.
TEST(NewForm, RunsTheMotionTimerAlone)
{
    MemoryForm game(replay());
    EXPECT_EQ(game.Timer1.interval, 1);
    EXPECT_EQ(game.Timer2.interval, 0);
    EXPECT_EQ(game.Timer3.interval, 0);
}

TEST(FormLoad, ReseedsResetsTheCountersAndDrawsTheTitlePanel)
{
    MemoryForm game(replay());
    game.form.score = 4;
    game.form.picks = 1;
    game.form.busy = 1;
    game.form.wait = {0, 0, 5, 6};
    game.form.limit = 3;
    game.load();

    EXPECT_EQ(static_cast<ReplayRandom&>(*game.random).reseeds, 1);
    EXPECT_EQ(game.form.picks, 0);
    EXPECT_EQ(game.form.score, 0);
    EXPECT_EQ(game.form.wait[2], 0);
    EXPECT_EQ(game.form.wait[3], 0);
    EXPECT_EQ(game.form.busy, 0);
    EXPECT_EQ(game.form.limit, 11);
    EXPECT_EQ(game.title.calls, titleDrawing);
    EXPECT_TRUE(game.title.visible);
}

TEST(FormLoad, LeavesTheCardsTheirStepsAndTheAllowanceAlone)
{
    MemoryForm game(replay());
    game.load();
    game.clickStart();
    game.form.x[3] = 100;
    game.form.dx[3] = -1;
    game.form.rest = 0;
    game.cards[3].setEnabled(false);
    game.title.calls.clear();

    game.load();

    EXPECT_EQ(game.form.x[3], 100);
    EXPECT_EQ(game.form.dx[3], -1);
    EXPECT_EQ(game.form.rest, 0);
    EXPECT_FALSE(game.cards[3].enabled);
    EXPECT_EQ(game.title.calls, titleDrawing) << "drawn afresh, exactly as at start-up";
    EXPECT_EQ(static_cast<ReplayRandom&>(*game.random).reseeds, 2);
}

TEST(Start, HidesThePanelAndDealsFromTheDrawsInOrder)
{
    MemoryForm game(replay());
    game.load();
    // Card 0 takes the first four draws: x, y, dx, dy; card 1 the next four.
    static_cast<ReplayRandom&>(*game.random).values = {0.5, 0.25, 0.0, 0.99, 0.999, 0.999, 0.5, 0.5};
    for (auto& card : game.cards) {
        card.setEnabled(false);
        card.setVisible(false);
    }
    game.title.calls.clear();

    game.clickStart();

    EXPECT_EQ(game.title.calls, std::vector<std::string>{"hide"});
    EXPECT_EQ(game.form.rest, 10);
    EXPECT_EQ(game.form.limit, 10);
    EXPECT_EQ(static_cast<ReplayRandom&>(*game.random).draws, 40);
    EXPECT_EQ((std::array{game.form.x[0], game.form.y[0], game.form.dx[0], game.form.dy[0]}),
              (std::array{160, 65, -1, 1}));
    EXPECT_EQ((std::array{game.form.x[1], game.form.y[1], game.form.dx[1], game.form.dy[1]}),
              (std::array{319, 259, 0, 0}));
    for (int i = 0; i < cardCount; ++i) {
        EXPECT_TRUE(game.cards[i].enabled);
        EXPECT_TRUE(game.cards[i].visible);
        EXPECT_EQ(game.pictureOf(i), "usiro");
        EXPECT_EQ(game.cards[i].left, 0) << "a deal moves no card on screen";
    }
}

TEST(Deal, AllowsTenMissesFirstThenOneFewerDownToThree)
{
    MemoryForm game(replay());
    game.load();
    game.clickStart();
    std::vector<int> allowed{game.form.rest};
    for (int deal = 2; deal <= 10; ++deal) {
        game.form.clear();
        allowed.push_back(game.form.rest);
    }
    EXPECT_EQ(allowed, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 3, 3}));
}

TEST(Deal, PlacesEveryCardInsideTheFieldAndLeavesThePlayAlone)
{
    MemoryForm game(std::make_unique<SeededRandom>(20261218));
    game.load();
    game.clickStart();
    game.form.score = 7;
    game.form.picks = 1;
    game.form.sel = {4, 0};
    for (int deal = 0; deal < 500; ++deal) {
        game.form.clear();
        for (int i = 0; i < cardCount; ++i) {
            ASSERT_GE(game.form.x[i], 0);
            ASSERT_LE(game.form.x[i], 319);
            ASSERT_GE(game.form.y[i], 0);
            ASSERT_LE(game.form.y[i], 259);
        }
    }
    EXPECT_EQ(game.form.score, 7);
    EXPECT_EQ(game.form.picks, 1);
    EXPECT_EQ(game.form.sel, (std::array{4, 0}));
}

TEST(Deal, IsTheSameFromTheSameSeed)
{
    MemoryForm first(std::make_unique<SeededRandom>(7));
    MemoryForm second(std::make_unique<SeededRandom>(7));
    for (MemoryForm* game : {&first, &second}) {
        game->load();
        game->clickStart();
    }
    EXPECT_EQ(first.form.x, second.form.x);
    EXPECT_EQ(first.form.y, second.form.y);
    EXPECT_EQ(first.form.dx, second.form.dx);
    EXPECT_EQ(first.form.dy, second.form.dy);
}
