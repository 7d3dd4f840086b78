// web_game.h: the game on a web page, realizing every control the rules drive.
#pragma once

#include "canvas_card.h"
#include "canvas_picture.h"
#include "canvas_status_lines.h"
#include "canvas_title_panel.h"
#include "form1.h"
#include "game_clock.h"
#include "game_timers.h"
#include "page_message_box.h"

#include <array>

// The page hands over its frames, presses and the dialog's close, each at
// its time on the page's clock; the game answers by drawing on the page's
// canvas. Each brings the game up to its time first, so the rules see the
// timers' ticks and the presses in the order they happened, as on the
// desktop. Loads the game (Form_Load) when made.
class WebGame {
public:
    WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // A frame: the field drawn, if anything changed.
    void frame(double nowMs);
    // The page went out of view, where it gets no frames.
    void pause() { clock.pause(); }
    // A press of a mouse button (0 to 4, in the page's numbering) or a touch
    // or a pen, at a game pixel of the field; the end of one.
    void press(double nowMs, int x, int y, int button);
    void release(double nowMs, int x, int y);
    void messageClosed(double nowMs);
    // The page changed the field's scale: everything is drawn again.
    void redraw();

    // For tests, which read the game's state and put cards where a case
    // needs them; the page itself never writes it.
    Form1& form() { return form_; }

private:
    Form1Controls createControls();
    // Every tick due by then, in the order they fall due.
    void catchUp(double nowMs);
    void draw();

    std::array<CanvasPicture, faceCount> faces{CanvasPicture(0), CanvasPicture(1), CanvasPicture(2),
                                               CanvasPicture(3), CanvasPicture(4)};
    CanvasPicture back{faceCount};
    std::array<CanvasCard, cardCount> cards;
    std::array<CanvasCard, faceCount> mokepi{CanvasCard(faces[0]), CanvasCard(faces[1]), CanvasCard(faces[2]),
                                             CanvasCard(faces[3]), CanvasCard(faces[4])};
    CanvasCard usiro{back};
    CanvasTitlePanel title;
    GameClock clock;
    GameTimers timers;
    GameTimer Timer1;
    GameTimer Timer2;
    GameTimer Timer3;
    CanvasStatusLines statusLines;
    PageMessageBox message;
    ClockRandom random;
    Form1 form_;
    bool changed = true;
};
