// Many whole games of random presses and ticks, as only the window could
// deliver them, with the rules' invariants checked after every event.
#include "invariants.h"
#include "memory_form.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::string brokenInvariant(const MemoryForm& game)
{
    GameView view{game.form, {}, game.Timer2.running(), game.Timer3.running()};
    for (int i = 0; i < cardCount; ++i) {
        const MemoryImage& card = game.cards[i];
        const std::string name = card.pictureName();
        const int picture = name.empty()       ? CardView::noPicture
                            : name == "usiro" ? CardView::back
                                              : name.back() - '0';
        view.cards[i] = {card.visible, card.enabled, picture, card.left, card.top};
    }
    return brokenInvariant(view);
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
