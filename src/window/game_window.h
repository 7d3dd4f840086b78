// game_window.h: the game's one window, realizing every control the rules drive.
#pragma once

#include "centring.h"
#include "form1.h"
#include "pictures.h"
#include "qt_colour.h"
#include "qt_message_box.h"
#include "qt_timer.h"
#include "sprite.h"
#include "status_surface.h"
#include "title_panel_widget.h"
#include "window_layout.h"

#include <QWidget>

#include <memory>
#include <vector>

class GameWindow : public QWidget {
public:
    static constexpr QSize fieldSize{fieldWidth, fieldHeight};
    static constexpr QColor background = toQColor(fieldBackground);
    // Around the field, when a window manager that ignores the window's fixed
    // size has made it larger: the game stays as it is, in the middle.
    static constexpr QColor surround{0, 0, 0};

    // Loads the game (Form_Load) before the window is first shown. The
    // window's own size may be a little larger than the field's, which then
    // lies in its middle, the field's colour beside it.
    explicit GameWindow(Pictures pictures, QSize ownSize = fieldSize);

    // The card a press at this place of the field lands on: the topmost one
    // drawn there, or -1; none past the field's edges.
    int cardAt(QPoint position) const;

    // Where the field lies in the window: all of it at the window's own size.
    QRect field() const { return {fieldOrigin, fieldSize}; }

    // For tests and benchmarks. They read the game's state, and some put
    // cards where a case needs them; the window itself never writes it.
    Form1& form() { return form_; }
    const Sprite& card(int index) const { return cards[index]; }
    const Pictures& allPictures() const { return pictures; }
    TitlePanelWidget& titlePanel() { return *title; }
    const StatusSurface& statusLines() const { return statusLines_; }
    const QtTimer& timer(int number) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Makes every card and store, puts each in its first place, and hands
    // them with the other controls to the rules.
    Form1Controls createControls();
    void motionTick();
    void damage(const QRect& area);

    // Set up before the cards and the status lines, which report damage from
    // the moment they are made.
    QRect damagedBox;  // in the field's coordinates
    bool inMotionTick = false;
    QSize ownSize;
    QPoint fieldOrigin;
    Pictures pictures;
    std::vector<Sprite> cards;
    std::vector<Sprite> mokepi;
    Sprite usiro;
    // The title panel reaches past the field on every side; this clip of the
    // field's size keeps it there in a window larger than the field.
    QWidget* titleClip;
    TitlePanelWidget* title;
    QtTimer Timer1;
    QtTimer Timer2;
    QtTimer Timer3;
    StatusSurface statusLines_;
    QtMessageBox message;
    ClockRandom random;
    Form1 form_;
    std::unique_ptr<FrameCentring> centring;
};
