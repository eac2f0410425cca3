/*
 * Turns grading settings into multipliers, where the weight, clamped to 0..1, moves each from the
 * neutral 1 to its full effect.
 */
#include "engine/render/ColorGrading.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::render {

float ColorGrading::SaturationFactor(float weight) const {
    // Saturation 50 at weight 0.5 gives 1 + 0.5 * 0.5 = 1.25.
    return std::max(0.0f, 1.0f + std::clamp(saturation, -100.0f, 100.0f) / 100.0f * std::clamp(weight, 0.0f, 1.0f));
}

float ColorGrading::ContrastFactor(float weight) const {
    return std::max(0.0f, 1.0f + std::clamp(contrast, -100.0f, 100.0f) / 100.0f * std::clamp(weight, 0.0f, 1.0f));
}

float ColorGrading::ExposureFactor(float weight) const {
    // The weight scales the stops, not the factor: 2 stops at weight 0.5 give 2, not 2.5.
    return std::exp2(postExposure * std::clamp(weight, 0.0f, 1.0f));
}

bool ColorGrading::IsNeutral() const {
    // A disabled grading is neutral whatever its values.
    return !enabled || (saturation == 0 && contrast == 0 && postExposure == 0 && colorFilter == core::Color{1, 1, 1, 1});
}

void Describe(core::TypeBuilder<ColorGrading>& t) {
    t.Field("enabled", &ColorGrading::enabled)
        .Field("saturation", &ColorGrading::saturation)
        .Field("contrast", &ColorGrading::contrast)
        .Field("postExposure", &ColorGrading::postExposure)
        .Field("colorFilter", &ColorGrading::colorFilter);
}

} // namespace lurch::engine::render
