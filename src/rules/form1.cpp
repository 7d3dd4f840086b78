// form1.cpp: the rules of play, one procedure for each event the window sends.
#include "form1.h"

#include "numtext.h"

#include <cstdlib>

namespace {

// A pair shows for eleven ticks of a 10 ms delay timer: the ticks that only
// count, then the one that resolves it.
constexpr int delayInterval = 10;
constexpr int ticksBeforeResolving = 10;

// Cards turn once their stored place passes these, whatever the window's size.
constexpr int rightBound = 320;
constexpr int bottomBound = 270;

constexpr int dealWidth = 320;
constexpr int dealHeight = 260;

constexpr int firstLimit = 11;  // lowered before the first deal: 10 misses
constexpr int leastLimit = 3;

// The step, pointed back inside once the place has passed a bound.
int turned(int step, int place, int bound)
{
    if (place < 0)
        return std::abs(step);
    if (place > bound)
        return -std::abs(step);
    return step;
}

} // namespace

Form1::Form1(const Form1Controls& controls)
    : card(controls.card),
      mokepi(controls.mokepi),
      usiro(*controls.usiro),
      title(*controls.title),
      Timer1(*controls.Timer1),
      Timer2(*controls.Timer2),
      Timer3(*controls.Timer3),
      surface(*controls.surface),
      message(*controls.message),
      random(*controls.random)
{
    Timer1.setInterval(1);
    Timer2.setInterval(0);
    Timer3.setInterval(0);
}

void Form1::Form_Load()
{
    random.reseedFromClock();
    picks = 0;
    score = 0;
    wait[2] = 0;
    wait[3] = 0;
    busy = 0;
    limit = firstLimit;
    // Cards, places, steps and rest are left alone: the last game's cards
    // drift on under the panel until the next deal.
    drawTitle();
}

void Form1::drawTitle()
{
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb darkGreen{0, 128, 0};
    constexpr Rgb green{0, 255, 0};
    constexpr Rgb white{255, 255, 255};

    title.setVisible(true);
    title.setSize(360, 310);
    // One pixel beyond the top and left edges, and past the others too.
    title.move(-1, -1);
    title.setBackColor(black);
    title.setFontSize(48);
    title.setAutoRedraw(true);

    // The dark copy first, three pixels right and down: the title's shadow.
    title.setPenPosition(13, 33);
    title.setForeColor(darkGreen);
    title.drawText("もけぴそろえ");
    title.setPenPosition(10, 30);
    title.setForeColor(green);
    title.drawText("もけぴそろえ");

    title.setForeColor(white);
    title.setPenPosition(15, 140);
    title.setFontSize(11);
    title.drawText("あそびかた");
    title.setPenPosition(12, 160);
    title.drawText("マウスでクリックして同じ顔のもけぴを揃えて下さい。");
    title.setPenPosition(17, 260);
    title.setFontSize(14);
    title.drawText("ミスが尽きるとゲームオーバー");
}

void Form1::Command1_Click()
{
    title.setVisible(false);
    clear();
}

void Form1::clear()
{
    limit = limit - 1;
    if (limit < leastLimit)
        limit = leastLimit;
    rest = limit;

    // Four draws per card, card 0 first: a seed replays the same deal.
    for (int i = 0; i < cardCount; ++i) {
        card[i]->setEnabled(true);
        card[i]->setVisible(true);
        card[i]->setPicture(usiro.picture());
        x[i] = rndbelow(random, dealWidth);
        y[i] = rndbelow(random, dealHeight);
        dx[i] = rndstep(random);
        dy[i] = rndstep(random);
    }
}

void Form1::Timer1_Timer()
{
    surface.setPenPosition(0, 0);
    surface.drawText("SCORE" + numtext(score));
    surface.setPenPosition(0, 12);
    // The two trailing spaces are part of the line's text, as the game has
    // always drawn it.
    surface.drawText("あと" + numtext(rest) + "  ");

    for (int j = 0; j < cardCount; ++j) {
        // Shown where it stood before this step: the screen lags one step.
        card[j]->move(x[j], y[j]);
        x[j] = x[j] + dx[j];
        y[j] = y[j] + dy[j];
        dx[j] = turned(dx[j], x[j], rightBound);
        dy[j] = turned(dy[j], y[j], bottomBound);
    }
}

void Form1::card_MouseDown(int Index, int /*Button*/, int /*Shift*/, int /*X*/, int /*Y*/)
{
    if (busy != 0)
        return;
    sel[picks] = Index;
    face[picks] = sel[picks] % faceCount;
    card[sel[picks]]->setPicture(mokepi[face[picks]]->picture());
    card[sel[picks]]->setEnabled(false);
    dx[sel[picks]] = 0;
    dy[sel[picks]] = 0;
    picks = picks + 1;
    if (picks == 2) {
        picks = 0;
        busy = 1;
        if (face[0] == face[1])
            Timer3.setInterval(delayInterval);
        else
            Timer2.setInterval(delayInterval);
    }
}

void Form1::Timer2_Timer()
{
    wait[2] = wait[2] + 1;
    if (wait[2] <= ticksBeforeResolving)
        return;
    wait[2] = 0;
    busy = 0;
    card[sel[0]]->setPicture(usiro.picture());
    card[sel[1]]->setPicture(usiro.picture());
    card[sel[0]]->setEnabled(true);
    card[sel[1]]->setEnabled(true);
    Timer2.setInterval(0);
    // Each card of a missed pair moves along one axis only from now on. A card
    // picked while it stood past a bound must not be sent further out.
    dx[sel[0]] = turned(rndstep(random), x[sel[0]], rightBound);
    dy[sel[1]] = turned(rndstep(random), y[sel[1]], bottomBound);
    rest = rest - 1;
    if (rest < 0) {
        rest = 0;
        // A new game once the player has closed the message. Until then the
        // delay timers are stopped and the front end keeps presses off the
        // cards, so only the motion tick runs, which reads nothing the new
        // game sets.
        message.show("SCORE" + numtext(score), "GAME OVER", [this] { Form_Load(); });
    }
}

void Form1::Timer3_Timer()
{
    wait[3] = wait[3] + 1;
    if (wait[3] <= ticksBeforeResolving)
        return;
    wait[3] = 0;
    busy = 0;
    // Found cards stay disabled, face up and still until the next deal.
    card[sel[0]]->setVisible(false);
    card[sel[1]]->setVisible(false);
    Timer3.setInterval(0);
    score = score + 1;
    // Every deal holds five pairs, so this is the last pair of the deal.
    if (score % faceCount == 0)
        clear();
}
