// random_source.cpp: the clock-seeded source of the game's draws, and the draws.
#include "random_source.h"

#include <chrono>
#include <cmath>

void ClockRandom::reseedFromClock()
{
    reseed(std::chrono::system_clock::now().time_since_epoch().count());
}

void ClockRandom::reseed(std::uint64_t seed)
{
    generator.seed(seed);
}

double ClockRandom::next()
{
    // The top 53 bits scaled by 2^-53 land exactly in [0, 1);
    // std::generate_canonical may round up to 1.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

int rndbelow(RandomSource& random, int n)
{
    return static_cast<int>(std::floor(random.next() * n));
}

int rndstep(RandomSource& random)
{
    const int k = rndbelow(random, 7) - 3;
    return (k > 0) - (k < 0);
}
