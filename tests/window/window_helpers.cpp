// window_helpers.cpp: a game window for tests, its state as text, and platform input.
#include "window_helpers.h"

#include <QApplication>
#include <QTest>

std::unique_ptr<GameWindow> newWindow(QSize ownSize)
{
    QString error;
    std::optional<Pictures> pictures = Pictures::load(error);
    if (!pictures)
        qFatal("%s", qPrintable(error));
    auto window = std::make_unique<GameWindow>(std::move(*pictures), ownSize);
    window->show();
    return window;
}

QString stateOf(GameWindow& window)
{
    const Form1& f = window.form();
    QString state = QStringLiteral("title %1, picks %2, busy %3, score %4, limit %5, rest %6, delays %7%8\n")
                        .arg(window.titlePanel().isVisible()).arg(f.picks).arg(f.busy).arg(f.score)
                        .arg(f.limit).arg(f.rest).arg(window.timer(2).isRunning()).arg(window.timer(3).isRunning());
    for (int i = 0; i < cardCount; ++i) {
        const Sprite& card = window.card(i);
        state += QStringLiteral("card %1 at %2,%3 step %4,%5 %6%7 picture %8\n")
                     .arg(i).arg(f.x[i]).arg(f.y[i]).arg(f.dx[i]).arg(f.dy[i])
                     .arg(card.isVisible() ? "shown" : "hidden", card.isEnabled() ? "" : " disabled")
                     .arg(card.pixmap() ? quintptr(&card.picture()) : 0);
    }
    return state;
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

void pressKey(QWindow& window, Qt::Key key)
{
    const QString text = key < 0x7f ? QString(QChar(char16_t(key))).toLower() : QString();
    // Internal: QTest::keyClick runs the event loop between press and release.
    qt_handleKeyEvent(&window, QEvent::KeyPress, key, {}, text);
    qt_handleKeyEvent(&window, QEvent::KeyRelease, key, {}, text);
}

// Internal, the clock and the presses: QTest's public presses never make a
// double-click, and a real mouse does.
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
