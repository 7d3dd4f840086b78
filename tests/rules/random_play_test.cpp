// Many whole games of random presses and ticks, as only the window could
// deliver them, with the rules' invariants checked after every event.
#include "memory_form.h"

#include <gtest/gtest.h>

#include <random>

namespace {

bool inRange(int value, int least, int most)
{
    return least <= value && value <= most;
}

bool isStep(int step)
{
    return inRange(step, -1, 1);
}

// Returns what is wrong, or "" when all holds.
std::string brokenInvariant(const MemoryForm& game)
{
    const Form1& f = game.form;
    if (!inRange(f.picks, 0, 1))
        return "picks outside 0 or 1";
    if ((f.busy == 1) != (game.Timer2.running() || game.Timer3.running()))
        return "busy is not exactly 'a delay timer runs'";
    if (game.Timer2.running() && game.Timer3.running())
        return "both delay timers run";
    if (!inRange(f.busy, 0, 1))
        return "busy outside 0 or 1";
    if (!inRange(f.wait[2], 0, 10) || !inRange(f.wait[3], 0, 10))
        return "wait outside 0 ... 10";
    if (!inRange(f.rest, 0, 10) || f.score < 0)
        return "rest or score out of range";
    if (f.limit != 11 && !inRange(f.limit, 3, 10))
        return "limit out of range";
    for (int k : {0, 1})
        if (!inRange(f.sel[k], 0, 9) || !inRange(f.face[k], 0, 4))
            return "sel or face out of range";

    for (int i = 0; i < cardCount; ++i) {
        const MemoryImage& card = game.cards[i];
        // A card turns one pixel past a bound. NB a card stopped out there and
        // then missed may be sent one pixel further out before it turns again,
        // so each miss of a deal (at most eleven) can add a pixel.
        if (!inRange(f.x[i], -12, 332) || !inRange(f.y[i], -12, 282))
            return "card " + std::to_string(i) + " stored outside the bounds";
        if (!inRange(card.left, -12, 332) || !inRange(card.top, -12, 282))
            return "card " + std::to_string(i) + " shown outside the bounds";
        if (!isStep(f.dx[i]) || !isStep(f.dy[i]))
            return "card " + std::to_string(i) + " has a step other than -1, 0, +1";
        const std::string picture = game.pictureOf(i);
        if (picture == "")  // not dealt yet
            continue;
        if (picture == "usiro") {
            if (!card.visible || !card.enabled)
                return "card " + std::to_string(i) + " face down but not pressable";
            continue;
        }
        if (picture != "mokepi" + std::to_string(i % faceCount))
            return "card " + std::to_string(i) + " shows " + picture;
        if (card.enabled || f.dx[i] != 0 || f.dy[i] != 0)
            return "card " + std::to_string(i) + " face up but pressable or moving";
    }

    {
        // Face-up visible cards are exactly the picks of the pair being built or shown.
        int faceUp = 0;
        for (int i = 0; i < cardCount; ++i)
            faceUp += game.cards[i].visible && game.pictureOf(i).starts_with("mokepi");
        const int expected = f.busy ? 2 : f.picks;
        if (faceUp != expected)
            return std::to_string(faceUp) + " cards face up, not " + std::to_string(expected);
        // Found pairs are hidden together.
        for (int k = 0; k < faceCount; ++k)
            if (game.cards[k].visible != game.cards[k + faceCount].visible)
                return "only one card of pair " + std::to_string(k) + " is hidden";
    }
    return "";
}

} // namespace

TEST(RandomPlay, KeepsEveryInvariantThroughManyWholeGames)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MemoryForm game(std::make_unique<SeededRandom>(seed));
        std::mt19937 player(seed);
        int gamesOver = 0;
        int events = 0;
        std::string broken;
        game.message.onShow = [&] {
            ++gamesOver;
            if (broken.empty())
                broken = brokenInvariant(game);
        };

        game.load();
        while (gamesOver < 3 && broken.empty()) {
            ASSERT_LT(++events, 2'000'000) << "the games never end";
            switch (std::uniform_int_distribution<int>(0, 9)(player)) {
            case 0:
                game.clickStart();
                break;
            case 1:
            case 2:
            case 3:
                game.press(std::uniform_int_distribution<int>(0, cardCount - 1)(player));
                break;
            case 4:
            case 5:
                game.tickTimer2();
                game.tickTimer3();
                break;
            default:
                game.tickTimer1();
            }
            broken = brokenInvariant(game);
        }
        EXPECT_EQ(broken, "") << "after event " << events;
    }
}
