/*
 * Holds one set of comfort values for the whole process, written by the setters and read by
 * effects through the scales.
 */
#include "game/settings/Comfort.h"

#include <algorithm>

namespace lurch::game::settings {

namespace {
struct State {
    float sway = 1;
    bool reduceFlashing = false;
};
// A local static is built on first use, so callers find the defaults before any setter has run.
State& Current() {
    static State state;
    return state;
}
} // namespace

float Comfort::SwayScale() { return Current().sway; }

void Comfort::SetSwayScale(float scale) { Current().sway = std::clamp(scale, 0.0f, 1.0f); }

bool Comfort::ReduceFlashing() { return Current().reduceFlashing; }

void Comfort::SetReduceFlashing(bool reduce) { Current().reduceFlashing = reduce; }

float Comfort::FlashScale() { return Current().reduceFlashing ? REDUCED_FLASH_SHARE : 1.0f; }

} // namespace lurch::game::settings
