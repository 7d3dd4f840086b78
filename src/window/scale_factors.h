// scale_factors.h: the scale factors a desktop sets for every Qt program, made whole.
#pragma once

#include <QByteArray>
#include <QSize>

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

// How many times larger Qt must draw on a screen that a Wayland compositor
// scales too (by 1.5 at 150%), beside Qt's own factor for it: twice where
// that makes each pixel of the pictures a whole number of screen pixels
// and the field, so enlarged, still fits the screen (both in Qt's units,
// as QScreen gives the screen's). At
// 150% the game then shows at twice its size in the desktop's own units,
// each pixel 3×3 screen pixels. Elsewhere once: an exact answer at 125% or
// 175% would take four times the size.
int crispMultiplier(double qtFactor, double compositorScale, QSize field, QSize screen);
