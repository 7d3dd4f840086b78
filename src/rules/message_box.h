// message_box.h: the one message the game ever shows.
#pragma once

#include <string>

class MessageBox {
public:
    virtual ~MessageBox() = default;

    // Modal, with a single OK button; returns once the player has closed it.
    virtual void show(const std::string& text, const std::string& caption) = 0;
};
