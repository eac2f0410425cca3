#pragma once
#include <string>

#include "engine/animation/Curve.h"

namespace lurch::engine::animation {

// A clip's curve for a float parameter of the animator that plays it ("stand_up_process").
struct ParameterCurve {
    std::string parameter;
    Curve curve;
};

} // namespace lurch::engine::animation
