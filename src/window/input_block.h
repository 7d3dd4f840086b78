// input_block.h: keeps the player's hands off the game window while the
// game-over message is open, and the keyboard on the message.
#pragma once

#include <QObject>

class QEvent;
class QWidget;

// Qt's own modality would also refuse to let the player close the game
// window, and closing the game must always end it: this swallows the window's
// presses and wheel turns instead, and hands its keys to the message, for as
// long as it lives.
class InputBlock : public QObject {
public:
    InputBlock(QWidget* window, QWidget* message);
    ~InputBlock() override;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QWidget* window;
    QWidget* message;
};
