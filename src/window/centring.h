// centring.h: opens a window with its frame and caption centred on an area:
// the game on its screen's work area, the game-over message over the game.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QElapsedTimer>
#include <QMargins>
#include <QRect>

#include <cstdint>
#include <optional>

class QEventLoop;
class QWidget;

// On X11, under a window manager that says it answers, asks it how wide a
// frame it will draw, as soon as the window exists. Elsewhere (no window
// manager, one that has gone, or no X11 at all: Wayland places windows
// itself) the window alone is centred, and nothing is asked.
class FrameCentring : public QAbstractNativeEventFilter {
public:
    // Call once the window's size is fixed, before it is first shown.
    explicit FrameCentring(QWidget& window);
    ~FrameCentring() override;
    FrameCentring(const FrameCentring&) = delete;
    FrameCentring& operator=(const FrameCentring&) = delete;

    // Places the window centred on the area, waiting for the answer a few
    // milliseconds at most since the question. A window manager that
    // answers only once the window is mapped gets the window moved to the
    // centre on that first answer.
    void centreOn(QRect area);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void place(const QMargins& frame);

    QWidget& window;
    QRect area;
    // Set while the question is open: the window and the atom of the answer.
    std::uint32_t asked = 0;
    std::uint32_t extentsAtom = 0;
    QElapsedTimer sinceAsked;
    QEventLoop* waiting = nullptr;
    std::optional<QMargins> answer;
};
