// input_block.cpp: an application-wide filter on the game window's input.
#include "input_block.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

InputBlock::InputBlock(QWidget* window, QWidget* message) : window(window), message(message)
{
    qApp->installEventFilter(this);
}

InputBlock::~InputBlock()
{
    qApp->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // A press on the game window made it active: Return and Escape
        // belong to the message, while it shows. Once closed, the game
        // window becomes active again, and keeps it.
        if (receiver == window && message->isVisible()) {
            message->raise();
            message->activateWindow();
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The platform may leave the keyboard with the game window all the
        // same: Qt 6.4 on Wayland, asked to activate the message, activates
        // the window that has the keyboard. Return and Escape still close
        // the message, wherever they land.
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget || widget->window() != window)
            return false;
        QCoreApplication::sendEvent(message, event);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel: {
        auto* widget = qobject_cast<QWidget*>(receiver);
        return widget && widget->window() == window;
    }
    default:
        return false;
    }
}
