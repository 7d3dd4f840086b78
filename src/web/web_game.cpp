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
    : Timer1([this] { form_.Timer1_Timer(); }),
      Timer2([this] { form_.Timer2_Timer(); }),
      Timer3([this] { form_.Timer3_Timer(); }),
      form_(createControls())
{
    std::string families;
    for (const char* family : gameFontFamilies)
        families += std::string("\"") + family + "\", ";
    families += "sans-serif";
    page_set_up(fieldWidth, fieldHeight, families.data(), static_cast<int>(families.size()));
    form_.Form_Load();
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
    for (int ticks = step.ticksAt(nowMs); ticks > 0; --ticks)
        tick();
    if (changed)
        draw();
}

void WebGame::tick()
{
    // In the order the timers were made, as a tie on one clock would go.
    Timer1.step();
    Timer2.step();
    Timer3.step();
    changed = true;
}

void WebGame::press(int x, int y, int button)
{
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

void WebGame::release(int x, int y)
{
    // START clicks as a push button does: pressed, and let go on it.
    if (!title.isStartPressed())
        return;
    title.setStartPressed(false);
    changed = true;
    if (title.onStart(x, y) && !message.isOpen())
        form_.Command1_Click();
}

void WebGame::messageClosed()
{
    message.closedByPlayer();
    changed = true;
}

void WebGame::redraw()
{
    title.redraw();
    changed = true;
}

void WebGame::draw()
{
    // Like the desktop window: the field's background, the status lines, the
    // cards over them, and the title panel over all.
    // Under a panel that covers it all, nothing needs drawing.
    if (!title.coversField()) {
        page_fill_field(fieldBackground.red, fieldBackground.green, fieldBackground.blue);
        statusLines.draw();
        for (const CanvasCard& card : cards)
            card.draw();
    }
    title.draw();
    changed = false;
}
