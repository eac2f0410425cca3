/*
 * Gives each approaching bot its own aim point on the line between two markers, with fallbacks
 * when a marker is missing.
 */
#include "game/rivals/BotControlPoint.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace lurch::game::rivals {

using engine::core::Vec3;

void BotControlPoint::Describe(engine::core::TypeBuilder<BotControlPoint>& type) {
    type.Field("pointA", &BotControlPoint::pointA).Field("pointB", &BotControlPoint::pointB);
}

Vec3 BotControlPoint::GetRandomPosition(BotControlPoint& controlPoint) {
    const float f = engine::core::Random::Global().Range(0.0f, 1.0f);
    const engine::core::Transform* a = controlPoint.pointA.Get();
    const engine::core::Transform* b = controlPoint.pointB.Get();
    // With ends at x -2 and x 2, a fraction of 0.75 gives x 1.
    if (a && b) return glm::mix(a->Position(), b->Position(), f);
    // The flag lives in the control point, which is why it is passed by non-const reference: all
    // bots passing here share one message.
    if (!controlPoint.warnedMissingEnd) {
        controlPoint.warnedMissingEnd = true;
        engine::core::Log::Error("BotControlPoint on " + controlPoint.GetSceneObject().Path() + ": " +
                                 (a ? "pointB" : b ? "pointA" : "pointA and pointB") +
                                 " not set; the bots aim at a single point here");
    }
    if (a) return a->Position();
    if (b) return b->Position();
    return controlPoint.GetTransform().Position();
}

} // namespace lurch::game::rivals
