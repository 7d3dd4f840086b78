// modal_hint.h: tells GNOME's compositor on Wayland that a window is its
// parent's modal dialog, the one kind of new window it opens over its parent.
#pragma once

class QWindow;
struct wl_proxy;

// mutter places a new Wayland window as it places any other, beside those
// already open, whatever parent it names, unless it is a modal dialog; up to
// GNOME 45 a client can say so only through GNOME's own gtk_shell1, which Qt
// does not speak. Where no compositor offers it (X11, KWin, weston), this
// does nothing.
class ModalHint {
public:
    // Call as soon as the window is shown, before it draws its first frame:
    // the compositor places it as that frame arrives.
    explicit ModalHint(QWindow& window);
    ~ModalHint();
    ModalHint(const ModalHint&) = delete;
    ModalHint& operator=(const ModalHint&) = delete;

private:
    wl_proxy* told = nullptr;
};
