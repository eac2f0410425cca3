#pragma once
// A line across the street between two marker objects. A bot heading through it aims at a
// random point of the line, so the rivals spread over the road instead of running in file.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace lurch::game::rivals {

class BotControlPoint final : public engine::core::Component {
    LURCH_TYPE(BotControlPoint)
public:
    engine::core::Ref<engine::core::Transform> pointA;
    engine::core::Ref<engine::core::Transform> pointB;

    // A point between the world positions of the two ends, at a random fraction in [0, 1].
    // With an end missing the other one stands in (the control point itself with both gone),
    // and the fault is said once.
    static engine::core::Vec3 GetRandomPosition(BotControlPoint& controlPoint);

private:
    bool warnedMissingEnd = false;
};

} // namespace lurch::game::rivals
