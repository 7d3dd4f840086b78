// main.cpp: もけぴそろえ on a web page: what the page's script calls.
#include "web_game.h"

#include <emscripten.h>
#include <malloc.h>

#include <memory>

namespace {

std::unique_ptr<WebGame> game;

} // namespace

extern "C" {

// Once the page is set up: the title panel shows at once.
EMSCRIPTEN_KEEPALIVE void mokepi_start()
{
    if (!game)
        game = std::make_unique<WebGame>();
}

EMSCRIPTEN_KEEPALIVE void mokepi_frame(double nowMs)
{
    if (game)
        game->frame(nowMs);
}

EMSCRIPTEN_KEEPALIVE void mokepi_pause()
{
    if (game)
        game->pause();
}

// Inputs at their events' times, on the frames' clock.
EMSCRIPTEN_KEEPALIVE void mokepi_press(double nowMs, int x, int y, int button)
{
    if (game)
        game->press(nowMs, x, y, button);
}

EMSCRIPTEN_KEEPALIVE void mokepi_release(double nowMs, int x, int y)
{
    if (game)
        game->release(nowMs, x, y);
}

EMSCRIPTEN_KEEPALIVE void mokepi_message_closed(double nowMs)
{
    if (game)
        game->messageClosed(nowMs);
}

EMSCRIPTEN_KEEPALIVE void mokepi_redraw()
{
    if (game)
        game->redraw();
}

// The bytes the game holds on its heap: the page's tests watch them over many
// games, as the module's memory is one fixed size whatever it holds.
EMSCRIPTEN_KEEPALIVE size_t mokepi_heap_in_use()
{
    return mallinfo().uordblks;
}

}
