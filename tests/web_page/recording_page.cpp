// recording_page.cpp: page calls that only remember, so the game runs without a browser.
#include "recording_page.h"

#include "page_calls.h"

RecordingPage page;

extern "C" {

void page_set_up(int, int, const char*, int) {}

void page_begin_kept(int kept, int, int, int, int, int)
{
    page.fieldsMade += kept == keptField;
}

void page_draw_kept_text(int, int, int, int, int, int, int, const char*, int) {}

void page_draw_kept(int kept, int, int)
{
    ++(kept == keptTitle ? page.titlesDrawn : page.framesFilled);
}

void page_draw_picture(int picture, int x, int y)
{
    page.pictures.push_back({picture, x, y});
}

void page_draw_button(int, int, int, int, int, int, const char*, int) {}

void page_show_message(const char* text, int textLength, const char* caption, int captionLength)
{
    page.messages.push_back({std::string(text, textLength), std::string(caption, captionLength)});
}
}
