/*
 * Bobs a sign, sizes it by its distance from the main camera and turns it to match the camera's
 * rotation. Start records the rest position and scale, and LateUpdate works from these each frame,
 * so neither bobbing nor scaling accumulates. With pointAlong set, ScreenAngle also supplies a
 * roll that points the sign along that transform's forward axis as seen on screen.
 */
#include "game/hazards/HazardCueIcon.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace lurch::game::hazards {

using engine::core::Quat;
using engine::core::Vec2;
using engine::core::Vec3;

constexpr float TWO_PI = 6.28318530717958647692f;

void HazardCueIcon::Describe(engine::core::TypeBuilder<HazardCueIcon>& type) {
    type.Field("bobHeight", &HazardCueIcon::bobHeight)
        .Field("bobPeriod", &HazardCueIcon::bobPeriod)
        .Field("pointAlong", &HazardCueIcon::pointAlong)
        .Field("fullSizeDistance", &HazardCueIcon::fullSizeDistance)
        .Field("hideDistance", &HazardCueIcon::hideDistance);
}

void HazardCueIcon::Start() {
    restPosition = GetTransform().LocalPosition();
    restScale = GetTransform().LocalScale();
    // Signs side by side should not bob in step.
    const Vec3 at = GetTransform().Position();
    // Subtracting the floor keeps the fraction of a turn: at x = 10 and z = 5 the sum is 4.85, so
    // the phase is 0.85 of a full turn.
    phase = TWO_PI * (0.37f * at.x + 0.23f * at.z - std::floor(0.37f * at.x + 0.23f * at.z));
}

float HazardCueIcon::ScreenAngle(const Quat& view, const Vec3& direction) {
    const Vec2 onScreen(glm::dot(direction, view * Vec3(1, 0, 0)), glm::dot(direction, view * Vec3(0, 1, 0)));
    // Seen nearly end on, the way it points is lost in the picture: point down at the hazard.
    if (glm::length(onScreen) < 0.3f * std::max(glm::length(direction), 1e-6f)) return -TWO_PI / 4;
    // The angle is counted from screen right: 0 points right, a quarter turn points up.
    return std::atan2(onScreen.y, onScreen.x);
}

void HazardCueIcon::LateUpdate() {
    engine::core::Transform& transform = GetTransform();
    const float t = engine::core::Time::TimeSinceStart();
    const float bob = bobPeriod > 0 ? std::sin(TWO_PI * t / bobPeriod + phase) : 0.0f;
    transform.SetLocalPosition(restPosition + Vec3(0, bobHeight * bob, 0));
    const engine::render::Camera* camera = engine::render::Camera::Main();
    // Without a camera the sign still bobs but keeps its last size and rotation.
    if (!camera) return;
    const float distance = glm::length(transform.Position() - camera->GetTransform().Position());
    if (auto* look = GetSceneObject().GetComponent<engine::render::MeshRenderer>())
        look->SetEnabled(distance >= hideDistance);
    // With a fullSizeDistance of 20, a sign 5 away gets a quarter of its rest scale. A value of 0
    // never reaches the division, as no distance is below it.
    transform.SetLocalScale(restScale * (distance < fullSizeDistance ? distance / fullSizeDistance : 1.0f));
    Quat facing = camera->GetTransform().Rotation();
    if (const engine::core::Transform* along = pointAlong.Get())
        facing = facing * glm::angleAxis(ScreenAngle(facing, along->Rotation() * Vec3(0, 0, 1)), Vec3(0, 0, 1));
    transform.SetRotation(facing);
}

} // namespace lurch::game::hazards
