// invariants.cpp: what must hold of the game's state between any two events.
#include "invariants.h"

namespace {

bool inRange(int value, int least, int most)
{
    return least <= value && value <= most;
}

std::string cardFault(int card, const std::string& what)
{
    return "card " + std::to_string(card) + " " + what;
}

} // namespace

std::string brokenInvariant(const GameView& game)
{
    const Form1& f = game.form;
    if (!inRange(f.picks, 0, 1))
        return "picks outside 0 or 1";
    if (!inRange(f.busy, 0, 1))
        return "busy outside 0 or 1";
    if ((f.busy == 1) != (game.timer2Runs || game.timer3Runs))
        return "busy is not exactly 'a delay timer runs'";
    if (game.timer2Runs && game.timer3Runs)
        return "both delay timers run";
    if (!inRange(f.wait[2], 0, 10) || !inRange(f.wait[3], 0, 10))
        return "wait outside 0 ... 10";
    if (!inRange(f.rest, 0, 10) || f.score < 0)
        return "rest or score out of range";
    if (f.limit != 11 && !inRange(f.limit, 3, 10))
        return "limit out of range";
    for (int k : {0, 1})
        if (!inRange(f.sel[k], 0, 9) || !inRange(f.face[k], 0, 4))
            return "sel or face out of range";

    int faceUp = 0;
    for (int i = 0; i < cardCount; ++i) {
        const CardView& card = game.cards[i];
        // A card turns one pixel past a bound, and never goes further.
        if (!inRange(f.x[i], -1, 321) || !inRange(f.y[i], -1, 271))
            return cardFault(i, "stored outside the bounds");
        if (!inRange(card.left, -1, 321) || !inRange(card.top, -1, 271))
            return cardFault(i, "shown outside the bounds");
        if (!inRange(f.dx[i], -1, 1) || !inRange(f.dy[i], -1, 1))
            return cardFault(i, "has a step other than -1, 0, +1");
        if (card.picture == CardView::noPicture)
            continue;
        if (card.picture == CardView::back) {
            if (!card.visible || !card.enabled)
                return cardFault(i, "face down but not pressable");
            continue;
        }
        if (card.picture != i % faceCount)
            return cardFault(i, "shows face " + std::to_string(card.picture));
        if (card.enabled || f.dx[i] != 0 || f.dy[i] != 0)
            return cardFault(i, "face up but pressable or moving");
        faceUp += card.visible;
    }
    // Face-up cards in view are exactly the picks of the pair being built or shown.
    const int picked = f.busy ? 2 : f.picks;
    if (faceUp != picked)
        return std::to_string(faceUp) + " cards face up, not " + std::to_string(picked);
    for (int k = 0; k < faceCount; ++k)
        if (game.cards[k].visible != game.cards[k + faceCount].visible)
            return "only one card of pair " + std::to_string(k) + " is hidden";
    return "";
}
