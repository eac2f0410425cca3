/*
 * Pumping copies a raised quit signal into a flag that stays set, and the constructor asserts that
 * the fixed frame length is usable.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <cassert>
#include <cmath>

#include "engine/platform/QuitSignal.h"

namespace lurch::engine::platform {

HeadlessPlatform::HeadlessPlatform(double frameSecondsValue) : frameSeconds(frameSecondsValue) {
    assert(std::isfinite(frameSeconds) && frameSeconds > 0 && "a headless frame needs a positive length");
}

void HeadlessPlatform::PumpEvents() {
    if (QuitSignal::Raised()) quit = true;
}

} // namespace lurch::engine::platform
