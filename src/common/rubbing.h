#pragma once

// The rubbing rule: on each move while a tool's working box overlaps a dirt
// still past its threshold, the dirt's opacity moves by the tool's step and
// the progress bar gains the tool's increment. Fractional steps and
// increments are added in double and the sum stored: an opacity truncated
// toward zero, a percentage as a float (the bar clamps it to 0..100).

#include <cstdint>

#include "engine/node.h"
#include "engine/progress_bar.h"

namespace common {

// The opacity after one rub by `step` (negative to wipe away, positive to lay
// on), truncated toward zero and kept within 0..255.
std::uint8_t rubbedOpacity(std::uint8_t opacity, double step);

// Adds `increment` to the bar's percentage, in double, and stores the sum.
// Returns the percentage now stored.
float addToBar(engine::ProgressBar& bar, double increment);

// Whether two nodes' boxes (in their parents' spaces, which must be the same)
// overlap; edges count.
bool overlaps(const engine::Node& a, const engine::Node& b);

}  // namespace common
