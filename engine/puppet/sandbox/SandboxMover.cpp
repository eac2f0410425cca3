/*
 * Moves a rigid body along a straight line and back by a fraction of its length per physics step,
 * after an optional delay and with a wait at each end.
 */
#include "engine/puppet/sandbox/SandboxMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace lurch::engine::puppet::sandbox {

void SandboxMover::Describe(core::TypeBuilder<SandboxMover>& t) {
    t.Field("from", &SandboxMover::from)
        .Field("to", &SandboxMover::to)
        .Field("speed", &SandboxMover::speed)
        .Field("pause", &SandboxMover::pause)
        .Field("startDelay", &SandboxMover::startDelay);
}

void SandboxMover::FixedUpdate() {
    const float dt = core::Time::FixedDeltaTime();
    physics::Rigidbody* body = GetSceneObject().GetComponent<physics::Rigidbody>();
    const float length = glm::length(to - from);
    if (!body || !(length > 0) || !(speed > 0)) return;
    if (delayed < startDelay) {
        delayed += dt;
        return;
    }
    if (waited > 0) {
        waited = std::max(0.0f, waited - dt);
        return;
    }
    // Dividing by the length turns metres into a fraction of the way: 8 m/s for 0.02 s over 10 m
    // adds 0.016.
    along += (forward ? 1 : -1) * speed * dt / length;
    if (along >= 1 || along <= 0) {
        along = std::clamp(along, 0.0f, 1.0f);
        forward = !forward;
        waited = pause;
    }
    // At an end the direction has already flipped, so the body is turned round before the wait
    // begins, not after it.
    const core::Vec3 heading = (to - from) * (forward ? 1.0f : -1.0f);
    body->MovePosition(glm::mix(from, to, along));
    body->MoveRotation(glm::angleAxis(std::atan2(heading.x, heading.z), core::Vec3(0, 1, 0)));
}

} // namespace lurch::engine::puppet::sandbox
