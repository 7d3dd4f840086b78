// qt_message_box.h: the game-over message, modal to the game window.
#pragma once

#include "message_box.h"

#include <QWidget>

class QtMessageBox : public MessageBox {
public:
    explicit QtMessageBox(QWidget* owner) : owner(owner) {}

    void show(const std::string& text, const std::string& caption) override;

private:
    QWidget* owner;
};
