#pragma once
// Post-processing for every camera that allows it: the enabled volume with the highest
// priority wins (the first one on a tie), blended in by its weight.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/ColorGrading.h"

namespace lurch::engine::render {

class PostProcessVolume : public core::Component {
    LURCH_TYPE(PostProcessVolume)
public:
    float priority = 0;
    float weight = 1; // 0..1
    ColorGrading colorGrading;

    // For scene wiring: the game's scale, 50 normal, -100 grey.
    void SetSaturation(float value) { colorGrading.saturation = value; }

    // The grading settings, or null when this volume does no grading (they may be absent).
    ColorGrading* TryGetColorGrading() { return colorGrading.enabled ? &colorGrading : nullptr; }
    const ColorGrading* TryGetColorGrading() const { return colorGrading.enabled ? &colorGrading : nullptr; }
};

} // namespace lurch::engine::render
