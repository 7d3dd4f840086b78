// random_source.h: the game's one source of chance, and the draws made from it.
#pragma once

#include <cstdint>
#include <random>

class RandomSource {
public:
    virtual ~RandomSource() = default;

    virtual void reseedFromClock() = 0;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

// The source the game plays with.
class ClockRandom : public RandomSource {
public:
    void reseedFromClock() override;
    double next() override;

    // What reseedFromClock does with the clock's count: a seed given here
    // replays the same draws.
    void reseed(std::uint64_t seed);

private:
    std::mt19937_64 generator;
};

// floor(r * n): a whole number 0 ... n-1.
int rndbelow(RandomSource& random, int n);
// -1 with probability 3/7, 0 with 1/7, +1 with 3/7.
int rndstep(RandomSource& random);
