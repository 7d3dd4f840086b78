#include "window_helpers.h"

#include <QApplication>
#include <QTest>

std::unique_ptr<GameWindow> newWindow()
{
    QString error;
    std::optional<Pictures> pictures = Pictures::load(error);
    if (!pictures)
        qFatal("%s", qPrintable(error));
    auto window = std::make_unique<GameWindow>(std::move(*pictures));
    window->show();
    return window;
}

QMessageBox* openMessage()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

MessageWatcher::MessageWatcher(std::function<void(QMessageBox&)> onOpen)
{
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [onOpen = std::move(onOpen)] {
        if (QMessageBox* box = openMessage())
            onOpen(*box);
    });
    timer.start();
}

PlatformMouse::PlatformMouse(QWidget& target) : window(target), clock(QTest::lastMouseTimestamp) {}

PlatformMouse::~PlatformMouse()
{
    // QTest's own presses after these must not count as double-clicks.
    QTest::lastMouseTimestamp = clock + QTest::mouseDoubleClickInterval;
}

void PlatformMouse::click(QPoint position, Qt::MouseButton button, int after)
{
    QWindow* handle = window.windowHandle();
    const QPointF global = window.mapToGlobal(QPointF(position));
    qt_handleMouseEvent(handle, position, global, button, button, QEvent::MouseButtonPress, {}, clock += after);
    qt_handleMouseEvent(handle, position, global, Qt::NoButton, button, QEvent::MouseButtonRelease, {}, clock += 1);
    QApplication::processEvents();
}
