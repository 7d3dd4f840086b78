// numtext.cpp: a number as the status lines and the game-over message write it.
#include "numtext.h"

#include <cstdlib>

std::string numtext(int n)
{
    // Widen first: the magnitude of INT_MIN does not fit in an int.
    return (n < 0 ? "-" : " ") + std::to_string(std::llabs(static_cast<long long>(n)));
}
