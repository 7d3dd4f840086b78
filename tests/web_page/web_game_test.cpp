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
        for (int n = 0; n < ticks; ++n)
            frameAt(now + 16);
    }

    void frameAt(double nowMs)
    {
        now = nowMs;
        game.frame(now);
    }

    // The picture last drawn at this place since the page forgot; -1 for none.
    static int drawnAt(int x, int y)
    {
        int last = -1;
        for (const RecordingPage::Drawn& drawn : page.pictures) {
            if (drawn.x == x && drawn.y == y)
                last = drawn.picture;
        }
        return last;
    }

    void clickStart()
    {
        game.press(now, startX, startY, 0);
        game.release(now, startX, startY);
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
        p.game.press(p.now, c.x, c.y, c.button);
        if (c.card < 0) {
            EXPECT_EQ(p.game.form().picks, 0) << "the press reached a card";
        } else {
            EXPECT_EQ(p.game.form().picks, 1);
            EXPECT_EQ(p.game.form().sel[0], c.card);
        }
    }
}

TEST(WebPage, ShowsAPairFor176MsOfTheGamesTimeFromItsSecondPressWhereverInAStepItCame)
{
    struct Case {
        const char* name;
        double intoTheStep;  // ms after the last tick
        int second;          // the card pressed after card 0, whose face is 0
        bool matched;
    };
    const Case cases[] = {
        {"on a tick", 0, 5, true},
        {"just after a tick", 0.25, 5, true},
        {"mid-step", 7.5, 5, true},
        {"just before a tick", 15.75, 5, true},
        {"a miss, mid-step", 7.5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page p;
        p.clickStart();
        p.lineUp();
        p.tick();
        p.game.press(p.now, 10 + 5, 160, 0);
        p.tick(3);
        const int x = 10 + 33 * c.second;
        const double pressed = p.now + c.intoTheStep;
        p.game.press(pressed, x + 5, 160, 0);
        // Frames as a 60 Hz screen sends them, up to the last before the end.
        page.forget();
        for (double t = pressed + 1000.0 / 60; t < pressed + 176; t += 1000.0 / 60)
            p.frameAt(t);
        p.frameAt(pressed + 176 - 0.125);
        EXPECT_EQ(p.game.form().busy, 1) << "the pair ended early";
        EXPECT_EQ(Page::drawnAt(x, 150), c.second % faceCount) << "the second card does not show its face";
        page.forget();
        p.frameAt(pressed + 176);
        EXPECT_EQ(p.game.form().busy, 0) << "the pair did not end on time";
        EXPECT_EQ(Page::drawnAt(x, 150), c.matched ? -1 : faceCount);
    }
}

TEST(WebPage, TakesAPressAfterTheTicksDueBeforeIt)
{
    Page p;
    p.clickStart();
    p.lineUp();
    p.tick();
    // Card 0 drifting right, shown at 10 to 41: at the tick due 16 ms after
    // this frame, it shows one pixel further on, where the press lands.
    p.game.form().dx[0] = 1;
    p.tick();
    p.game.press(p.now + 20, 10 + 32, 160, 0);
    ASSERT_EQ(p.game.form().picks, 1) << "the press came before the tick";
    EXPECT_EQ(p.game.form().sel[0], 0);
    EXPECT_EQ(p.game.form().x[0], 12) << "moved by that tick, then stopped";
    p.tick(3);
    EXPECT_EQ(p.game.form().x[0], 12);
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
        p.game.press(p.now, c.pressX, startY, c.button);
        p.game.release(p.now, c.releaseX, startY);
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
    p.game.press(p.now, 10 + 5, 160, 0);
    p.game.press(p.now, 10 + 33 + 5, 160, 0);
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
    p.game.press(p.now, 10 + 66 + 5, 160, 0);
    EXPECT_EQ(p.game.form().picks, 0) << "a press went past the dialog";
    p.clickStart();
    EXPECT_EQ(page.titlesDrawn, 0);
    EXPECT_GT(page.framesFilled, 0);

    // Closed: a new game, its title panel over the field.
    p.game.messageClosed(p.now);
    EXPECT_EQ(p.game.form().limit, 11);
    page.forget();
    p.tick(3);
    EXPECT_EQ(page.titlesDrawn, 1) << "the panel not drawn once as it came back";
    EXPECT_TRUE(page.pictures.empty()) << "cards drawn under the title panel";
    // A close reported twice is one close.
    p.clickStart();
    p.game.messageClosed(p.now);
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
    p.game.press(p.now, 10 + 5, 160, 0);
    p.game.press(p.now, 10 + 5 * 33 + 5, 160, 0);
    p.tick(11);
    page.forget();
    p.tick();
    EXPECT_EQ(page.pictures.size(), static_cast<std::size_t>(cardCount - 2));
    for (const RecordingPage::Drawn& drawn : page.pictures)
        EXPECT_NE(drawn.x, 10) << "a found card is still drawn";
}

TEST(WebPage, ShowsTheTitlePanelOnLoadingBeforeAnyFrame)
{
    page.forget();
    WebGame game;
    EXPECT_EQ(page.titlesDrawn, 1);
    EXPECT_EQ(page.framesFilled, 0) << "the field drawn under the title panel";
}

TEST(WebPage, LeavesTheTitlePanelAsDrawnUntilItChanges)
{
    Page p;
    page.forget();
    p.tick(5);
    EXPECT_EQ(page.titlesDrawn, 0) << "an unchanged panel drawn again";

    // START pressed shows pressed, once.
    p.game.press(p.now, startX, startY, 0);
    p.tick(3);
    EXPECT_EQ(page.titlesDrawn, 1);
    // The page's canvas laid out anew at another scale.
    p.game.redraw();
    p.tick();
    EXPECT_EQ(page.titlesDrawn, 2);
}

TEST(WebPage, MakesTheStatusLinesAfreshOnlyWhenTheyChangeOrTheScaleDoes)
{
    Page p;
    p.clickStart();
    p.lineUp();
    p.tick();
    page.forget();
    p.tick(3);
    EXPECT_EQ(page.framesFilled, 3);
    EXPECT_EQ(page.fieldsMade, 0) << "unchanged lines made again";

    // Two cards turned: a miss or a point, a line changed either way.
    p.game.press(p.now, 10 + 5, 160, 0);
    p.game.press(p.now, 10 + 33 + 5, 160, 0);
    p.tick(12);
    EXPECT_EQ(page.fieldsMade, 1);

    p.game.redraw();
    p.tick();
    EXPECT_EQ(page.fieldsMade, 2);
}
