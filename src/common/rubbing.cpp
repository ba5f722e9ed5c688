/*
 * Holds the arithmetic of rubbing and the box test that goes with it.
 */
#include "common/rubbing.h"

#include <algorithm>
#include <cmath>

namespace common {

std::uint8_t rubbedOpacity(std::uint8_t opacity, double step) {
    // Opacity 10 with a step of -2.5 gives 7; clamping comes before the cast, which could not hold
    // -3 or 260.
    const double sum = std::trunc(double(opacity) + step);
    return std::uint8_t(std::clamp(sum, 0.0, 255.0));
}

float addToBar(engine::ProgressBar& bar, double increment) {
    bar.setPercentage(float(double(bar.percentage()) + increment));
    return bar.percentage();
}

bool overlaps(const engine::Node& a, const engine::Node& b) {
    return a.boundingBox().intersectsRect(b.boundingBox());
}

}  // namespace common
