// qt_message_box.h: the game-over message, modal to the game window.
#pragma once

#include "message_box.h"

#include <QString>
#include <QWidget>

class QtMessageBox : public MessageBox {
public:
    explicit QtMessageBox(QWidget* owner) : owner(owner) {}

    void show(const std::string& text, const std::string& caption, std::function<void()> closed) override;

    // Wide enough for the caption in the desktop's title font, beside the
    // frame's icon and up to three buttons of about two lines' width each:
    // the caption is the only place that says GAME OVER.
    static int widthFor(const QString& caption);

private:
    QWidget* owner;
};
