#pragma once

// The random sources.
//
// randomValue() is the game's source of uniform 32-bit values. It starts from
// an unpredictable seed; tests and the soak run seed it to replay a run.
//
// PlainRandom is a separate, plain pseudo-random generator in the manner of a
// classic C library's rand(): a linear congruential generator that starts from
// seed 1 and gives values from 0 to 32767. Its sequence is the same on every
// run unless someone seeds it, and drawing from it never touches randomValue().

#include <cstdint>

namespace engine {

uint32_t randomValue();
void seedRandom(uint32_t seed);

class PlainRandom {
public:
    static constexpr int kMax = 32767;

    int next();
    void seed(uint32_t seed) { state_ = seed; }

private:
    uint32_t state_ = 1;
};

// The process-wide plain generator; it is never seeded by the engine.
PlainRandom& plainRandom();

}  // namespace engine
