// page_calls.h: what the game asks of the page, answered in canvas_library.js.
#pragma once

#include "rgb.h"

#include <string>

// The pictures the page keeps drawn, each made again only when what it
// shows changes, so that a frame draws it with one copy.
enum KeptPicture {
    // The field's background with the status lines on it.
    keptField = 0,
    keptTitle = 1,
};

extern "C" {
// The field's size in game pixels, and the font families for every text, as
// a CSS list.
void page_set_up(int width, int height, const char* fontFamilies, int length);
// A kept picture of its own size in game pixels, at the scale the page
// chose: made afresh in one colour, then drawn on.
void page_begin_kept(int kept, int width, int height, int red, int green, int blue);
void page_draw_kept_text(int kept, int x, int y, int pixels, int red, int green, int blue, const char* text,
                         int length);
// The field, drawn on: a kept picture, a card's picture, START.
void page_draw_kept(int kept, int x, int y);
void page_draw_picture(int picture, int x, int y);
void page_draw_button(int x, int y, int width, int height, int pressed, int pixels, const char* text, int length);
// The game-over dialog; the page calls mokepi_message_closed once it closes.
void page_show_message(const char* text, int textLength, const char* caption, int captionLength);
}

inline void drawKeptText(KeptPicture kept, int x, int y, int pixels, Rgb colour, const std::string& text)
{
    page_draw_kept_text(kept, x, y, pixels, colour.red, colour.green, colour.blue, text.data(),
                        static_cast<int>(text.size()));
}
