/*
 * Reads the scene's street object into a flat frame and turns world positions into metres along
 * and across it, and back. The conversions are plain dot products, so they hold only while
 * direction stays level and of unit length.
 */
#include "app/autoplay/StreetLine.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/scene/StreetLayout.h"

namespace lurch::app::autoplay {

using engine::core::Vec3;

StreetLine StreetLine::Find(const engine::core::Runtime& runtime) {
    StreetLine line;
    const auto* layout = runtime.FindObjectOfType<game::scene::StreetLayout>();
    if (!layout) return line;
    const engine::core::Transform& t = layout->GetSceneObject().GetTransform();
    const Vec3 forward = t.Forward();
    const Vec3 level{forward.x, 0, forward.z};
    if (glm::length(level) < 1e-4f) return line; // a street standing on end: keep the default
    line.origin = t.Position();
    line.direction = glm::normalize(level);
    if (layout->roadWidth > 0) line.halfWidth = layout->roadWidth * 0.5f;
    return line;
}

float StreetLine::Along(const Vec3& position) const { return glm::dot(position - origin, direction); }

float StreetLine::Across(const Vec3& position) const { return glm::dot(position - origin, Right()); }

Vec3 StreetLine::AheadOf(const Vec3& position, float ahead, float across) const {
    // The position's own sideways offset and height are dropped: from 10 m along and 3 m right,
    // ahead 6 and across 0 give the middle line at 16 m.
    return origin + direction * (Along(position) + ahead) + Right() * across;
}

} // namespace lurch::app::autoplay
