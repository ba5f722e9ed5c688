/*
 * Holds two independent process-wide generators: a Mersenne Twister whose draws and seeding share
 * one mutex, and a linear congruential one.
 */
#include "engine/random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

struct Source {
    std::mutex mutex;
    std::mt19937 generator{std::random_device{}()};
};

Source& source() {
    static Source instance;
    return instance;
}

}  // namespace

uint32_t randomValue() {
    std::lock_guard lock(source().mutex);
    return static_cast<uint32_t>(source().generator());
}

void seedRandom(uint32_t seed) {
    std::lock_guard lock(source().mutex);
    source().generator.seed(seed);
}

int PlainRandom::next() {
    // Unsigned wraparound supplies the modulus, and the low 16 bits are dropped: state 1 becomes
    // 1103527590, giving 16838.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ / 65536u) % 32768u);
}

PlainRandom& plainRandom() {
    static PlainRandom instance;
    return instance;
}

}  // namespace engine
