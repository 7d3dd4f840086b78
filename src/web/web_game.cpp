// web_game.cpp: the game's controls on the page, its ticks and its presses.
#include "web_game.h"

#include "card_hit.h"
#include "game_font.h"
#include "page_calls.h"
#include "window_layout.h"

#include <string>

namespace {

// The button code the game's press handler takes, from the page's numbering
// (main, middle, secondary, back, forward), though it picks alike with every
// one; -1 for what no mouse, touch or pen presses.
int buttonCode(int button)
{
    switch (button) {
    case 0: return 1;
    case 1: return 4;
    case 2: return 2;
    case 3:
    case 4: return 0;
    default: return -1;
    }
}

} // namespace

WebGame::WebGame()
    : Timer1(timers, [this] { form_.Timer1_Timer(); }),
      Timer2(timers, [this] { form_.Timer2_Timer(); }),
      Timer3(timers, [this] { form_.Timer3_Timer(); }),
      form_(createControls())
{
    std::string families;
    for (const char* family : gameFontFamilies)
        families += std::string("\"") + family + "\", ";
    families += "sans-serif";
    page_set_up(fieldWidth, fieldHeight, families.data(), static_cast<int>(families.size()));
    form_.Form_Load();
    // The title panel shows as soon as the game has loaded, not a frame later.
    draw();
}

Form1Controls WebGame::createControls()
{
    // Ten cards, the later drawn over the earlier, in their first places.
    for (int i = 0; i < cardCount; ++i)
        cards[i].move(cardAtCreation(i).left, cardAtCreation(i).top);
    return {addressesOf<ImageControl, cardCount>(cards), addressesOf<const ImageControl, faceCount>(mokepi),
            &usiro, &title, &Timer1, &Timer2, &Timer3, &statusLines, &message, &random};
}

void WebGame::frame(double nowMs)
{
    catchUp(nowMs);
    if (changed)
        draw();
}

void WebGame::catchUp(double nowMs)
{
    if (timers.runUntil(clock.at(nowMs)))
        changed = true;
}

void WebGame::press(double nowMs, int x, int y, int button)
{
    catchUp(nowMs);
    const int code = buttonCode(button);
    // The dialog is modal: nothing on the field answers while it is open.
    if (code < 0 || message.isOpen())
        return;
    // The panel, when shown, covers the whole field: presses land on it or
    // on START, never on a card.
    if (title.isVisible()) {
        title.setStartPressed(title.onStart(x, y));
        changed = true;
        return;
    }
    std::array<CardOnField, cardCount> onField;
    for (int i = 0; i < cardCount; ++i)
        onField[i] = cards[i].onField();
    const int index = cardAt(onField, x, y);
    if (index < 0 || !cards[index].isEnabled())
        return;
    form_.card_MouseDown(index, code, 0, x - onField[index].left, y - onField[index].top);
    changed = true;
}

void WebGame::release(double nowMs, int x, int y)
{
    catchUp(nowMs);
    // START clicks as a push button does: pressed, and let go on it.
    if (!title.isStartPressed())
        return;
    title.setStartPressed(false);
    changed = true;
    if (title.onStart(x, y) && !message.isOpen())
        form_.Command1_Click();
}

void WebGame::messageClosed(double nowMs)
{
    catchUp(nowMs);
    message.closedByPlayer();
    changed = true;
}

void WebGame::redraw()
{
    title.redraw();
    statusLines.redraw();
    changed = true;
}

void WebGame::draw()
{
    // Like the desktop window: the field's background, the status lines, the
    // cards over them, and the title panel over all. Under a panel that
    // covers it all nothing else shows, and the page's picture stays as it
    // is until the panel changes.
    if (!title.coversField()) {
        statusLines.draw();
        for (const CanvasCard& card : cards)
            card.draw();
        title.draw();
    } else if (title.changed()) {
        title.draw();
    }
    changed = false;
}
