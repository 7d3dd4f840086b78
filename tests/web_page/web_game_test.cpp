// The web page's C++ side with the page's calls recorded: presses, START,
// the game-over dialog and what each frame draws.
#include "recording_page.h"
#include "web_game.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// START's middle on the field, the panel lying at (-1, -1).
constexpr int startX = 143 + 73 / 2;
constexpr int startY = 199 + 33 / 2;

struct Page {
    Page()
    {
        page.forget();
        game.frame(now);
    }

    // One tick of the game's clock, and the frame that shows it.
    void tick(int ticks = 1)
    {
        for (int n = 0; n < ticks; ++n) {
            now += 16;
            game.frame(now);
        }
    }

    void clickStart()
    {
        game.press(startX, startY, 0);
        game.release(startX, startY);
    }

    // Every card still, card i at (10 + 33 i, 150) unless placed elsewhere,
    // shown there from the next tick.
    void lineUp()
    {
        for (int i = 0; i < cardCount; ++i) {
            game.form().x[i] = 10 + 33 * i;
            game.form().y[i] = 150;
            game.form().dx[i] = game.form().dy[i] = 0;
        }
    }

    double now = 1000;
    WebGame game;
};

} // namespace

TEST(WebPage, PressesReachACardOnlyWithAMouseButtonTouchOrPenOnTheField)
{
    struct Case {
        const char* name;
        int button;
        int x;
        int y;
        int card;  // -1 when the press must do nothing
    };
    const Case cases[] = {
        {"the main button", 0, 120, 160, 3},
        {"the middle button", 1, 120, 160, 3},
        {"the secondary button", 2, 120, 160, 3},
        {"back", 3, 120, 160, 3},
        {"forward", 4, 120, 160, 3},
        {"the pen's eraser", 5, 120, 160, -1},
        {"no button", -1, 120, 160, -1},
        {"an odd number", 1000, 120, 160, -1},
        {"beside every card", 0, 120, 100, -1},
        {"a card's part on the field", 0, 340, 160, 9},
        {"a card's part past the right edge", 0, 350, 160, -1},
        {"a card's part at the bottom of the field", 0, 220, 270, 6},
        {"a card's part past the bottom edge", 0, 220, 280, -1},
        {"far off the field", 0, -100000, 160, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page p;
        p.clickStart();
        p.lineUp();
        // Card 9 stands past the right edge, card 6 past the bottom one.
        p.game.form().x[9] = 330;
        p.game.form().y[6] = 260;
        p.tick();
        p.game.press(c.x, c.y, c.button);
        if (c.card < 0) {
            EXPECT_EQ(p.game.form().picks, 0) << "the press reached a card";
        } else {
            EXPECT_EQ(p.game.form().picks, 1);
            EXPECT_EQ(p.game.form().sel[0], c.card);
        }
    }
}

TEST(WebPage, StartClicksOnlyWhenPressedAndLetGoOnIt)
{
    struct Case {
        const char* name;
        int pressX;
        int releaseX;
        int button;
        bool starts;
    };
    const Case cases[] = {
        {"pressed and let go on it", startX, startX, 0, true},
        {"with the secondary button", startX, startX, 2, true},
        {"let go beside it", startX, 20, 0, false},
        {"pressed beside it", 20, startX, 0, false},
        {"with an odd button", startX, startX, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page p;
        p.game.press(c.pressX, startY, c.button);
        p.game.release(c.releaseX, startY);
        // A new game's first deal allows ten misses; before it, none.
        EXPECT_EQ(p.game.form().rest, c.starts ? 10 : 0);
    }
}

TEST(WebPage, TheGameOverDialogHoldsTheGameWhileTheCardsDriftOn)
{
    Page p;
    p.clickStart();
    p.lineUp();
    p.tick();
    p.game.form().rest = 0;
    p.game.press(10 + 5, 160, 0);
    p.game.press(10 + 33 + 5, 160, 0);
    p.tick(11);
    ASSERT_EQ(page.messages.size(), 1u);
    EXPECT_EQ(page.messages[0].text, "SCORE 0");
    EXPECT_EQ(page.messages[0].caption, "GAME OVER");

    // Open: the cards drift, nothing is pressed, the title stays away.
    p.game.form().dx[2] = 1;
    const int before = p.game.form().x[2];
    page.forget();
    p.tick(5);
    EXPECT_EQ(p.game.form().x[2], before + 5);
    p.game.press(10 + 66 + 5, 160, 0);
    EXPECT_EQ(p.game.form().picks, 0) << "a press went past the dialog";
    p.clickStart();
    EXPECT_EQ(page.titlesDrawn, 0);
    EXPECT_GT(page.framesFilled, 0);

    // Closed: a new game, its title panel over the field.
    p.game.messageClosed();
    EXPECT_EQ(p.game.form().limit, 11);
    page.forget();
    p.tick();
    EXPECT_GT(page.titlesDrawn, 0);
    EXPECT_TRUE(page.pictures.empty()) << "cards drawn under the title panel";
    // A close reported twice is one close.
    p.clickStart();
    p.game.messageClosed();
    EXPECT_EQ(p.game.form().rest, 10);
}

TEST(WebPage, DrawsEveryShownCardOnceAFrameAndNoneItHides)
{
    Page p;
    p.clickStart();
    p.lineUp();
    page.forget();
    p.tick();
    ASSERT_EQ(page.pictures.size(), static_cast<std::size_t>(cardCount));
    for (int i = 0; i < cardCount; ++i) {
        EXPECT_EQ(page.pictures[i].picture, faceCount) << "card " << i << " face down";
        EXPECT_EQ(page.pictures[i].x, 10 + 33 * i);
        EXPECT_EQ(page.pictures[i].y, 150);
    }

    // A found pair is hidden.
    p.game.press(10 + 5, 160, 0);
    p.game.press(10 + 5 * 33 + 5, 160, 0);
    p.tick(11);
    page.forget();
    p.tick();
    EXPECT_EQ(page.pictures.size(), static_cast<std::size_t>(cardCount - 2));
    for (const RecordingPage::Drawn& drawn : page.pictures)
        EXPECT_NE(drawn.x, 10) << "a found card is still drawn";
}
