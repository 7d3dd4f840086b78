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

// On X11, under a window manager, follows the window's frame as the window
// manager tells it until the window is in that frame, keeping the frame
// centred; asks for the frame at once where the window manager says it
// answers before the window is shown. Elsewhere (no window manager,
// one that has gone, or no X11 at all: Wayland places windows itself) the
// window alone is centred, and nothing is asked.
class FrameCentring : public QAbstractNativeEventFilter {
public:
    // Call once the window's size is fixed, before it is first shown.
    explicit FrameCentring(QWidget& window);
    ~FrameCentring() override;
    FrameCentring(const FrameCentring&) = delete;
    FrameCentring& operator=(const FrameCentring&) = delete;

    // Places the window centred on the area, waiting for an answer to the
    // question a few milliseconds at most since it was asked. A frame told
    // later, or only once the window is mapped, or by a window manager that
    // takes no questions, moves the window to the centre then.
    void centreOn(QRect area);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void place(const QMargins& frame);

    QWidget& window;
    QRect area;
    // Set while the frame is followed: the window and the atom of its frame.
    std::uint32_t watched = 0;
    std::uint32_t extentsAtom = 0;
    bool framed = false;
    // Running while the question is open.
    QElapsedTimer sinceAsked;
    QEventLoop* waiting = nullptr;
    std::optional<QMargins> frame;
    // The frame the window was last centred by.
    QMargins placedBy;
};
