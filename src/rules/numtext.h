// numtext.h: how the game writes a number.
#pragma once

#include <string>

// Decimal, led by a space when n >= 0 and by a minus sign when negative.
std::string numtext(int n);
