#pragma once
// The colour-grading step of the post-processing stack. Values use the usual grading scales:
// saturation and contrast -100..100 with 0 unchanged (-100 saturation is grey, 50 is half as
// colourful again), exposure in stops.
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::render {

struct ColorGrading {
    bool enabled = true;
    float saturation = 0;
    float contrast = 0;
    float postExposure = 0;
    core::Color colorFilter{1, 1, 1, 1};

    // Multipliers the grading pass applies (weight 0 gives the neutral set).
    float SaturationFactor(float weight = 1) const;
    float ContrastFactor(float weight = 1) const;
    float ExposureFactor(float weight = 1) const;
    bool IsNeutral() const;
};

void Describe(core::TypeBuilder<ColorGrading>& type);

} // namespace lurch::engine::render
