// message_box.h: the one message the game ever shows.
#pragma once

#include <functional>
#include <string>

class MessageBox {
public:
    virtual ~MessageBox() = default;

    // Modal, with a single OK button. The game waits for the player: closed
    // runs once the message has been closed, be that before show returns (a
    // front end that can wait inside a call) or later (one that cannot, such
    // as a web page, whose one thread must keep the cards drifting).
    virtual void show(const std::string& text, const std::string& caption, std::function<void()> closed) = 0;
};
