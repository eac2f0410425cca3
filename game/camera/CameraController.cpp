/*
 * Eases its own object toward a point at `offset` from the tagged player and turns it to look at
 * that player. Start finds the target and seeds the offset, Update turns the offset and moves the
 * camera, and LateUpdate stores the resulting position as the start of the next ease.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace lurch::game::camera {

using engine::core::Vec3;
using engine::input::Input;
using engine::input::Key;

void CameraController::Describe(engine::core::TypeBuilder<CameraController>& type) {
    type.Field("rotateSpeed", &CameraController::rotateSpeed)
        .Field("offsetDistance", &CameraController::offsetDistance)
        .Field("offsetHeight", &CameraController::offsetHeight)
        .Field("smoothing", &CameraController::smoothing);
}

void CameraController::Start() {
    engine::core::SceneObject* player = GetRuntime().FindWithTag("Player");
    if (!player) {
        engine::core::Log::Warning("CameraController on " + GetSceneObject().Path() +
                                   ": no object is tagged \"Player\"; the camera stays where it is");
        return;
    }
    cameraTarget = &player->GetTransform();
    const Vec3 at = cameraTarget->Position();
    lastPosition = Vec3(at.x, at.y + offsetHeight, at.z - offsetDistance);
    offset = Vec3(0, offsetHeight, -offsetDistance);
}

void CameraController::Update() {
    if (Input::GetKeyDown(Key::F)) following = !following;
    // Q wins when both keys are held.
    rotate = Input::GetKey(Key::Q) ? -1.0f : Input::GetKey(Key::E) ? 1.0f : 0.0f;

    engine::core::Transform* target = cameraTarget.Get();
    if (!target) return;
    engine::core::Transform& self = GetTransform();
    const Vec3 at = target->Position();
    if (following) {
        // A fixed step per frame: the turn rate follows the frame rate.
        offset = glm::angleAxis(rotate * rotateSpeed * engine::core::DEG2RAD, Vec3(0, 1, 0)) * offset;
        // With smoothing 5 and a 0.02 s frame, t is 0.1, so a tenth of the gap closes; the clamp
        // keeps a long frame from overshooting.
        const float t = std::clamp(smoothing * engine::core::Time::DeltaTime(), 0.0f, 1.0f);
        self.SetPosition(glm::mix(lastPosition, at + offset, t));
    } else {
        self.SetPosition(lastPosition);
    }
    self.LookAt(at);
}

// Read late, so a position set by other code after Update becomes the next starting point.
void CameraController::LateUpdate() { lastPosition = GetTransform().Position(); }

} // namespace lurch::game::camera
