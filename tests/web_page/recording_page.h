// recording_page.h: the page's side of page_calls.h, remembering what the game asked.
#pragma once

#include <string>
#include <vector>

struct RecordingPage {
    struct Message {
        std::string text;
        std::string caption;
    };
    struct Drawn {
        int picture;
        int x;
        int y;
    };
    std::vector<Message> messages;
    // What the last frames drew on the field.
    std::vector<Drawn> pictures;
    int titlesDrawn = 0;
    int framesFilled = 0;
    // How often the field's background with its status lines was made afresh.
    int fieldsMade = 0;

    void forget() { *this = {}; }
};

// The one page the game draws on.
extern RecordingPage page;
