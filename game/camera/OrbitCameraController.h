#pragma once
// The camera rig that keeps the runner in view: it places its own object on a sphere around
// `target` at yaw `x`, pitch `y` and `distance`, eases the zoom, smooths the followed point if
// asked, and pulls in when scenery on `blockingLayers` stands between the runner and the rig.
// The race steers it only through its fields and AnimateX; the camera chain reads its pose.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/EnumCodec.h"

namespace lurch::game::camera {

// When the pose is recomputed.
enum class UpdateMode : std::int32_t { Update = 0, FixedUpdate = 1, LateUpdate = 2, FixedLateUpdate = 3 };

class OrbitCameraController final : public engine::core::Component {
    LURCH_TYPE(OrbitCameraController)
public:
    engine::core::Ref<engine::core::Transform> target;
    engine::core::Ref<engine::core::Transform> rotationSpace; // its up tilts the whole orbit
    UpdateMode updateMode = UpdateMode::LateUpdate;
    bool lockCursor = true;
    bool smoothFollow = false;
    engine::core::Vec3 offset{0.0f, 1.5f, 0.0f}; // orbited point above the target, rig frame
    float followSpeed = 10;
    float rotationSensitivity = 3.5f; // degrees per unit of pointer movement
    float yMinLimit = -20;
    float yMaxLimit = 80;
    bool rotateAlways = true;
    bool rotateOnLeftButton = false;
    bool rotateOnRightButton = false;
    bool rotateOnMiddleButton = false;
    bool copyYAWfromTarget = false;
    float copyYAFoffset = 0;
    bool smoothCopyYAW = false;
    float smoothSpeedCopyYAW = 0;
    float distance = 10;
    float minDistance = 4;
    float maxDistance = 10;
    float zoomSpeed = 10;
    float zoomSensitivity = 1;
    std::uint32_t blockingLayers = 0; // all layers switches the blocking test off
    float blockingRadius = 1;
    float blockingSmoothTime = 0.1f;
    float blockedOffset = 0.5f; // share of blockingRadius kept free in front of a blocker
    float x = 0;                // yaw, degrees
    float y = 0;                // pitch, degrees
    float distanceTarget = 0;   // set to distance on creation

    // Runs the yaw from startX to endX over `time` seconds of game time; restarts a running one.
    void AnimateX(float startX, float endX, float time);
    void SetAngles(float yaw, float pitch);
    void SetAngles(const engine::core::Quat& rotation);

    // Runs this frame's late step (input, and the pose in the late modes) now unless it has
    // run already. For the late hooks of readers of the pose, so they see this frame's pose
    // whatever order the late hooks run in. Call it from a LateUpdate only.
    void EnsureLateUpdated();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void ReadInput();
    void UpdateTransform(float deltaTime);
    engine::core::Coroutine AnimateXRoutine();

    engine::core::Vec3 position{0.0f};
    engine::core::Quat rotation = engine::core::IdentityQuat();
    engine::core::Vec3 smoothPosition{0.0f};
    bool fixedFrame = false;
    float fixedDeltaTime = 0;
    engine::core::Quat r = engine::core::IdentityQuat();
    engine::core::Vec3 lastUp{0.0f, 1.0f, 0.0f};
    float blockedDistance = 10;
    float blockedDistanceV = 0;
    float animateXtimer = 0;
    float animateXtime = 0;
    float animateXstart = 0;
    float animateXend = 0;
    float animateXT = 0;
    engine::core::CoroutineId animateXRoutine = 0;
    // The frame whose late step already ran (frames count from 1), so it runs once per frame
    // whoever asks first.
    std::uint64_t lateStepFrame = 0;
};

// Clamp of a pitch after folding one turn: below -360 adds 360, then above 360 subtracts 360.
float ClampAngle(float angle, float min, float max);

} // namespace lurch::game::camera

namespace lurch::engine::ui {
template <> struct EnumNames<game::camera::UpdateMode> {
    static constexpr const char* TYPE = "UpdateMode";
    static constexpr const char* NAMES[] = {"Update", "FixedUpdate", "LateUpdate", "FixedLateUpdate"};
};
} // namespace lurch::engine::ui

namespace lurch::engine::core {
template <> struct Codec<game::camera::UpdateMode> : ui::NamedEnumCodec<game::camera::UpdateMode> {};
} // namespace lurch::engine::core
