// page_calls.h: what the game asks of the page, answered in canvas_library.js.
#pragma once

#include "rgb.h"

#include <string>

extern "C" {
// The field's size in game pixels, and the font families for every text, as
// a CSS list.
void page_set_up(int width, int height, const char* fontFamilies, int length);
// The field, at the scale the page chose: filled, then drawn on.
void page_fill_field(int red, int green, int blue);
void page_draw_text(int x, int y, int pixels, int red, int green, int blue, const char* text, int length);
void page_draw_picture(int picture, int x, int y);
// The title panel's drawing is kept by the page as a picture of its own.
void page_begin_title(int width, int height, int red, int green, int blue);
void page_draw_title_text(int x, int y, int pixels, int red, int green, int blue, const char* text, int length);
void page_draw_title(int x, int y);
void page_draw_button(int x, int y, int width, int height, int pressed, int pixels, const char* text, int length);
// The game-over dialog; the page calls mokepi_message_closed once it closes.
void page_show_message(const char* text, int textLength, const char* caption, int captionLength);
}

inline void drawText(int x, int y, int pixels, Rgb colour, const std::string& text)
{
    page_draw_text(x, y, pixels, colour.red, colour.green, colour.blue, text.data(), static_cast<int>(text.size()));
}
