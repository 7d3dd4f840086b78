// qt_colour.h: the look's colours, as Qt takes them.
#pragma once

#include "rgb.h"

#include <QColor>

constexpr QColor toQColor(Rgb colour)
{
    return {colour.red, colour.green, colour.blue};
}
