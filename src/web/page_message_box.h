// page_message_box.h: the game-over message as the page's modal dialog.
#pragma once

#include "message_box.h"

#include <functional>
#include <string>

// The page cannot wait inside a call: its one thread must go on drawing the
// cards that drift behind the dialog. So show opens the dialog and returns,
// and the game goes on once the page says the player has closed it.
class PageMessageBox : public MessageBox {
public:
    void show(const std::string& text, const std::string& caption, std::function<void()> closed) override;

    bool isOpen() const { return static_cast<bool>(closing); }
    void closedByPlayer();

private:
    std::function<void()> closing;
};
