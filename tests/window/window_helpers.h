// window_helpers.h: what the window's tests share: a game window of their
// own, the message it may be showing, and presses as a real system sends them.
#pragma once

#include "game_window.h"

#include <QMessageBox>
#include <QTimer>

#include <functional>

#include <memory>

// A new game window, loaded and shown, of its own size.
std::unique_ptr<GameWindow> newWindow(QSize ownSize = GameWindow::fieldSize);

// Everything the rules keep and the cards show, in a form that two states
// can be compared in.
QString stateOf(GameWindow& window);

// The game-over message, while it is open.
QMessageBox* openMessage();

// Hands the game-over message to a callback each time it opens. It opens
// inside the game's own tick and waits there, so only a timer can reach it.
class MessageWatcher {
public:
    explicit MessageWatcher(std::function<void(QMessageBox&)> onOpen);

private:
    QTimer timer;
};

// A key pressed and released through the platform's input queue, handed at
// once to whatever has the focus, with no timer let in between.
void pressKey(QWindow& window, Qt::Key key);

// Presses through the platform's input queue, with a clock of their own, so
// Qt tells quick presses apart from slow ones as it would for a real mouse.
class PlatformMouse {
public:
    explicit PlatformMouse(QWidget& window);
    ~PlatformMouse();

    // A press and release at a client position, this many ms after the last.
    void click(QPoint position, Qt::MouseButton button = Qt::LeftButton, int after = 1000);

private:
    QWidget& window;
    int clock;
};
