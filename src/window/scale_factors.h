// scale_factors.h: the scale factors a desktop sets for every Qt program, made whole.
#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

// A factor rounded to the nearest whole one, never below 1: 1.5 becomes 2,
// so each pixel of the pictures stays square. Text that is no factor stays
// as it is, for Qt to judge.
QByteArray wholeScaleFactor(const QByteArray& factor);

// Each factor of a list, as QT_SCREEN_SCALE_FACTORS holds it: separated by
// ';', each a factor alone or a screen's name, '=' and its factor.
QByteArray wholeScreenScaleFactors(const QByteArray& factors);

// QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS made whole, before Qt reads
// them: Qt applies both as they stand, whatever its rounding policy.
void makeScaleFactorsWhole();

// QT_SCALE_FACTOR as Qt takes it: 1 unless it is a number above 0.
double environmentScaleFactor();

// How the game draws on a screen that a Wayland compositor scales too (by
// 1.5 at 150%), beside Qt's own factor for it: each pixel of the pictures a
// whole number of screen pixels, never fewer than the compositor's scale.
struct CrispScale {
    // What Qt's factor is multiplied by: 2 at 150%, each pixel 3×3 screen
    // pixels, the game twice its size in the desktop's units, as Qt at 2
    // draws it for the compositor to shrink; 1.6 at 125%, each pixel 2×2.
    double factor;
    // The window's size in Qt's units, at that factor: the field, or a
    // little more where the field is not a whole number of the desktop's
    // units (at 125% each is 1.6 of Qt's), the field in its middle.
    QSize window;
};

// None where the scale is whole already, where the game so enlarged would
// not fit the screen (both in Qt's units, as QScreen gives the screen's), or
// at 125% and 175% unless the window can be shown unscaled at any scale: Qt
// would draw at twice, for the compositor to shrink.
std::optional<CrispScale> crispScale(double qtFactor, double compositorScale, bool unscaledAtAnyScale, QSize field,
                                     QSize screen);
