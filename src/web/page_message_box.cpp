// page_message_box.cpp: the dialog opened, and the game called back when it closes.
#include "page_message_box.h"

#include "page_calls.h"

#include <utility>

void PageMessageBox::show(const std::string& text, const std::string& caption, std::function<void()> closed)
{
    closing = std::move(closed);
    page_show_message(text.data(), static_cast<int>(text.size()), caption.data(), static_cast<int>(caption.size()));
}

void PageMessageBox::closedByPlayer()
{
    // A close the page reports twice, or with no message open, is nothing.
    if (auto closed = std::exchange(closing, nullptr))
        closed();
}
