#pragma once
// A scale pulse: Bump() plays `bumbScaleCurve` from its start over 1 / `bumbSpeed` seconds of
// game time; at rest the object holds the curve's value at 1. The finish screen bumps each
// bottle as it lights up. The scale is written every frame, at rest too.
#include "engine/animation/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace lurch::game::hazards {

class BumbScript final : public engine::core::Component {
    LURCH_TYPE(BumbScript)
public:
    // Time 0..1 to a uniform scale factor. An empty curve (which would shrink the object to
    // nothing) is reported once and leaves the scale alone.
    engine::animation::Curve bumbScaleCurve = BumpCurve();
    float bumbTimer = 1; // 1: at rest
    float bumbSpeed = 1;
    float evaluateBumbScaleCurve = 0; // the last curve value
    engine::core::Vec3 targetBumbScale{0.0f}; // the last scale written

    void Bump();
    void Update() override;

private:
    static engine::animation::Curve BumpCurve();
    bool warnedEmptyCurve = false;
};

} // namespace lurch::game::hazards
