// main.cpp: もけぴそろえ on a web page: what the page's script calls.
#include "web_game.h"

#include <emscripten.h>

#include <memory>

namespace {

std::unique_ptr<WebGame> game;

} // namespace

extern "C" {

// Once the page holds the pictures.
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

EMSCRIPTEN_KEEPALIVE void mokepi_press(int x, int y, int button)
{
    if (game)
        game->press(x, y, button);
}

EMSCRIPTEN_KEEPALIVE void mokepi_release(int x, int y)
{
    if (game)
        game->release(x, y);
}

EMSCRIPTEN_KEEPALIVE void mokepi_message_closed()
{
    if (game)
        game->messageClosed();
}

EMSCRIPTEN_KEEPALIVE void mokepi_redraw()
{
    if (game)
        game->redraw();
}

}
