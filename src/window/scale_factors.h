// scale_factors.h: the scale factors a desktop sets for every Qt program, made whole.
#pragma once

#include <QByteArray>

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
