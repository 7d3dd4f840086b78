// form1.h: the game window's state and every rule of play.
//
// Form1 is passive: the window (or a test) calls its procedures for each
// event, one at a time, and Form1 answers only through the controls it was
// given. It never owns a clock, a screen or a global random generator.
#pragma once

#include "image_control.h"
#include "message_box.h"
#include "random_source.h"
#include "text_surface.h"
#include "timer_control.h"
#include "title_panel.h"

#include <array>
#include <cstddef>

inline constexpr int cardCount = 10;
inline constexpr int faceCount = 5;

// What Form1 drives. The builder of the window owns all of it, and it must
// outlive the form.
struct Form1Controls {
    std::array<ImageControl*, cardCount> card;
    std::array<const ImageControl*, faceCount> mokepi;
    const ImageControl* usiro;
    TitlePanel* title;
    TimerControl* Timer1;
    TimerControl* Timer2;
    TimerControl* Timer3;
    TextSurface* surface;
    MessageBox* message;
    RandomSource* random;
};

// The addresses of a front end's own cards or stores, as Form1Controls
// holds them.
template <typename Control, std::size_t count, typename Controls>
std::array<Control*, count> addressesOf(Controls& controls)
{
    std::array<Control*, count> addresses{};
    for (std::size_t i = 0; i < count; ++i)
        addresses[i] = &controls[i];
    return addresses;
}

class Form1 {
public:
    explicit Form1(const Form1Controls& controls);

    // New game: reseed, reset the counters, bring up the title panel.
    void Form_Load();
    // START: hide the panel and deal.
    void Command1_Click();
    // Deal ten cards face down and set this deal's miss allowance.
    void clear();
    // Motion tick: status lines, then one step for every card.
    void Timer1_Timer();
    // A press of any mouse button on an enabled, visible card.
    void card_MouseDown(int Index, int Button, int Shift, int X, int Y);
    // End of the delay after two different faces.
    void Timer2_Timer();
    // End of the delay after a matching pair.
    void Timer3_Timer();

    // The state of the game. Every entry is 0 until Form_Load runs.
    std::array<int, cardCount> x{};
    std::array<int, cardCount> y{};
    std::array<int, cardCount> dx{};
    std::array<int, cardCount> dy{};
    int picks = 0;                  // cards picked towards the pair being built
    std::array<int, 2> sel{};       // card of pick 0 and pick 1
    std::array<int, 2> face{};      // face of pick 0 and pick 1
    int score = 0;
    std::array<int, 4> wait{};      // by timer number: only wait[2] and wait[3] count ticks
    int busy = 0;                   // input lock while a pair is shown
    int limit = 0;                  // the game's miss-allowance base
    int rest = 0;                   // misses still allowed in this deal

private:
    void drawTitle();

    std::array<ImageControl*, cardCount> card;
    std::array<const ImageControl*, faceCount> mokepi;
    const ImageControl& usiro;
    TitlePanel& title;
    TimerControl& Timer1;
    TimerControl& Timer2;
    TimerControl& Timer3;
    TextSurface& surface;
    MessageBox& message;
    RandomSource& random;
};
