/*
 * Turns input into a yaw, a pitch and a wanted distance, and those into the pose of its own
 * object. ReadInput changes `x`, `y` and `distanceTarget`; UpdateTransform builds the rotation
 * from them, eases the distance and places the object behind the followed point. `updateMode`
 * picks the hook that computes the pose, but input is read in the late step in every mode, so the
 * Update and FixedUpdate modes work with input from an earlier late step.
 */
#include "game/camera/OrbitCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace lurch::game::camera {

using engine::core::Quat;
using engine::core::Time;
using engine::core::Vec3;
using engine::input::Input;
using engine::physics::Physics;

namespace {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// The shortest turn that carries direction `from` onto `to`.
Quat FromToRotation(Vec3 from, Vec3 to) {
    // Neither vector may have zero length, as normalizing it would give no usable direction.
    from = glm::normalize(from);
    to = glm::normalize(to);
    const float d = glm::dot(from, to);
    if (d >= 1 - 1e-6f) return engine::core::IdentityQuat();
    if (d <= -1 + 1e-6f) {
        // Opposite directions: any axis across them will do.
        Vec3 axis = glm::cross(Vec3(1, 0, 0), from);
        // When `from` lies along the x axis the first cross product is almost zero, so the y axis
        // is used instead.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vec3 c = glm::cross(from, to);
    // (1 + d, c) points along the half-angle quaternion, so normalizing is enough and no
    // trigonometry is needed. For a right angle d is 0 and c has length 1, which gives w = 0.707,
    // the cosine of 45 degrees. Near opposite directions all four parts approach zero, hence the
    // separate branch above.
    return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

} // namespace

// With limits -20 and 80, 370 folds to 10 and stays, while 800 folds only once to 440 and ends at
// 80.
float ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void OrbitCameraController::Describe(engine::core::TypeBuilder<OrbitCameraController>& type) {
    using O = OrbitCameraController;
    type.Field("target", &O::target)
        .Field("rotationSpace", &O::rotationSpace)
        .Field("updateMode", &O::updateMode)
        .Field("lockCursor", &O::lockCursor)
        .Field("smoothFollow", &O::smoothFollow)
        .Field("offset", &O::offset)
        .Field("followSpeed", &O::followSpeed)
        .Field("rotationSensitivity", &O::rotationSensitivity)
        .Field("yMinLimit", &O::yMinLimit)
        .Field("yMaxLimit", &O::yMaxLimit)
        .Field("rotateAlways", &O::rotateAlways)
        .Field("rotateOnLeftButton", &O::rotateOnLeftButton)
        .Field("rotateOnRightButton", &O::rotateOnRightButton)
        .Field("rotateOnMiddleButton", &O::rotateOnMiddleButton)
        .Field("copyYAWfromTarget", &O::copyYAWfromTarget)
        .Field("copyYAFoffset", &O::copyYAFoffset)
        .Field("smoothCopyYAW", &O::smoothCopyYAW)
        .Field("smoothSpeedCopyYAW", &O::smoothSpeedCopyYAW)
        .Field("distance", &O::distance)
        .Field("minDistance", &O::minDistance)
        .Field("maxDistance", &O::maxDistance)
        .Field("zoomSpeed", &O::zoomSpeed)
        .Field("zoomSensitivity", &O::zoomSensitivity)
        .Field("blockingLayers", &O::blockingLayers)
        .Field("blockingRadius", &O::blockingRadius)
        .Field("blockingSmoothTime", &O::blockingSmoothTime)
        .Field("blockedOffset", &O::blockedOffset)
        .Field("x", &O::x)
        .Field("y", &O::y)
        .Field("distanceTarget", &O::distanceTarget);
}

void OrbitCameraController::Awake() {
    // Replaces any distanceTarget loaded with the scene, so the rig starts with no zoom under way.
    distanceTarget = distance;
    smoothPosition = GetTransform().Position();
    lastUp = rotationSpace ? rotationSpace->Up() : Vec3(0, 1, 0);
}

void OrbitCameraController::AnimateX(float startX, float endX, float time) {
    animateXstart = startX;
    animateXend = endX;
    animateXtime = time;
    animateXtimer = 0;
    // Two running routines would share one timer and advance it twice a frame.
    if (animateXRoutine) StopCoroutine(animateXRoutine);
    animateXRoutine = StartCoroutine(AnimateXRoutine());
}

engine::core::Coroutine OrbitCameraController::AnimateXRoutine() {
    // A time of zero or less skips the loop, so the division is never reached and x goes straight
    // to its end value. Running 0 to 90 over 2 seconds, a timer of 0.5 gives a yaw of 22.5.
    while (animateXtimer < animateXtime) {
        // The factor is taken before this frame's time is added, so the first frame shows startX.
        animateXT = animateXtimer / animateXtime;
        animateXtimer += Time::DeltaTime();
        x = animateXstart + (animateXend - animateXstart) * animateXT;
        co_await engine::core::NextFrame();
    }
    // The last factor in the loop is below 1, so the end value has to be set here.
    x = animateXend;
}

void OrbitCameraController::SetAngles(float yaw, float pitch) {
    x = yaw;
    y = pitch;
}

// Only yaw and pitch are kept; any roll in the rotation is dropped.
void OrbitCameraController::SetAngles(const Quat& value) {
    const Vec3 euler = engine::core::QuatToEuler(value);
    x = euler.y;
    y = euler.x;
}

void OrbitCameraController::Update() {
    if (updateMode == UpdateMode::Update) UpdateTransform(Time::DeltaTime());
}

void OrbitCameraController::FixedUpdate() {
    // Inside a physics step the frame time is the step time.
    const float step = Time::DeltaTime();
    // Several physics steps may fall in one frame: two of 0.02 s hand FixedLateUpdate 0.04 s.
    fixedDeltaTime += step;
    fixedFrame = true;
    if (updateMode == UpdateMode::FixedUpdate) UpdateTransform(step);
}

void OrbitCameraController::LateUpdate() { EnsureLateUpdated(); }

void OrbitCameraController::EnsureLateUpdated() {
    // Returns before the frame is marked, so a call made too early does not use up this frame's
    // step.
    if (!HasStarted() || !IsActiveAndEnabled()) return;
    const std::uint64_t frame = Time::FrameCount();
    // A second run in the same frame would add the pointer movement and the wheel step twice.
    if (lateStepFrame == frame) return;
    lateStepFrame = frame;

    ReadInput();
    if (updateMode == UpdateMode::LateUpdate) {
        UpdateTransform(Time::DeltaTime());
    } else if (updateMode == UpdateMode::FixedLateUpdate) {
        // No physics step ran since the last pose, so the pose stays as it is, though input has
        // been read.
        if (!fixedFrame) return;
        UpdateTransform(fixedDeltaTime);
        fixedDeltaTime = 0;
        fixedFrame = false;
    } else {
        // Nothing consumes the steps in these modes; keeping them would hand a switch to
        // FixedLateUpdate one huge time step.
        fixedDeltaTime = 0;
        fixedFrame = false;
    }
}

void OrbitCameraController::ReadInput() {
    Input::SetCursorLocked(lockCursor);
    Input::SetCursorVisible(!lockCursor);

    const bool turning = rotateAlways || (rotateOnLeftButton && Input::GetPointerButton(0)) ||
                         (rotateOnRightButton && Input::GetPointerButton(1)) ||
                         (rotateOnMiddleButton && Input::GetPointerButton(2));
    if (turning) {
        x += Input::GetAxis("Mouse X") * rotationSensitivity;
        // The limits apply only while turning; a pitch written from outside is otherwise used
        // unclamped.
        y = ClampAngle(y - Input::GetAxis("Mouse Y") * rotationSensitivity, yMinLimit, yMaxLimit);
    }

    if (target && copyYAWfromTarget) {
        // Comes after the pointer's turn, so without smoothing the target's heading replaces that
        // yaw altogether.
        const float heading = target->LocalEulerAngles().y + copyYAFoffset;
        if (smoothCopyYAW)
            x += engine::core::DeltaAngle(x, heading) * Clamp01(Time::DeltaTime() * smoothSpeedCopyYAW);
        else
            x = heading;
    }

    const float scroll = Input::GetAxis("Mouse ScrollWheel");
    // Only the sign of the wheel counts: with sensitivity 1, any positive scroll takes a wanted
    // distance of 10 to 9.
    const float zoomStep = scroll > 0 ? -zoomSensitivity : scroll < 0 ? zoomSensitivity : 0;
    distanceTarget = std::clamp(distanceTarget + zoomStep, minDistance, maxDistance);
}

void OrbitCameraController::UpdateTransform(float deltaTime) {
    // Pitch is applied first and yaw second, which keeps the horizon level; the other order would
    // roll the view.
    rotation = glm::angleAxis(x * engine::core::DEG2RAD, Vec3(0, 1, 0)) *
               glm::angleAxis(y * engine::core::DEG2RAD, Vec3(1, 0, 0));

    if (rotationSpace) {
        const Vec3 up = rotationSpace->Up();
        // Each call adds just the turn since the last up direction, so r holds the whole tilt so
        // far and lastUp must be updated with it.
        r = FromToRotation(lastUp, up) * r;
        rotation = r * rotation;
        lastUp = up;
    }

    engine::core::Transform& self = GetTransform();
    // Without a target the object still turns but keeps its position.
    if (target) {
        // The factor stops at 1: past it a run of long frames would swing the distance ever
        // further around its target instead of settling.
        distance += (distanceTarget - distance) * Clamp01(zoomSpeed * deltaTime);

        const Vec3 followed = target->Position();
        smoothPosition = smoothFollow ? glm::mix(smoothPosition, followed, Clamp01(followSpeed * deltaTime)) : followed;

        // The offset turns with the rig, and f points backwards out of the view, so the camera
        // looks along its own forward axis at p.
        const Vec3 p = smoothPosition + rotation * offset;
        const Vec3 f = rotation * Vec3(0, 0, -1);

        if (blockingLayers != Physics::ALL_LAYERS) {
            engine::physics::RaycastHit hit;
            // An empty mask can hit nothing; asking would only cost a sweep.
            const bool blocked = blockingLayers != 0 &&
                                 Physics::SphereCast(p, blockingRadius, f, hit, distanceTarget - blockingRadius, blockingLayers);
            // If the sphere stops after 3 units with radius 1 and blockedOffset 0.5, the camera is
            // eased toward 3.5. The clear branch resets blockedDistance to distanceTarget, so the
            // next pull-in starts from there.
            if (blocked)
                blockedDistance = engine::core::SmoothDamp(blockedDistance, hit.distance + blockingRadius * (1 - blockedOffset),
                                                           blockedDistanceV, blockingSmoothTime, deltaTime);
            else
                blockedDistance = distanceTarget;
            // Lowers distance itself, so once the way is clear it grows back at zoomSpeed instead
            // of jumping out.
            distance = std::min(distance, blockedDistance);
        }

        position = p + f * distance;
        self.SetPosition(position);
    }
    self.SetRotation(rotation);
}

} // namespace lurch::game::camera
