#pragma once
// A chicken pottering about the street: it walks to a random spot nearby, rests there for two
// seconds and walks on. A runner bumping into it (ChickenCollider) makes it take off a moment
// later: it flutters up, flies to a new spot and settles there to rest. The path follower on
// the same object does the walking and flying; this turns and lifts the visible bird.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/PathFollower.h"

namespace lurch::game::hazards {

class Chicken final : public engine::core::Component {
    LURCH_TYPE(Chicken)
public:
    // The animator's int "state".
    static constexpr int IDLE = 0;
    static constexpr int WALK = 1;
    static constexpr int FLY = 2;
    static constexpr float WANDER_RADIUS = 4.5f;
    static constexpr float REST_TIME = 2;

    engine::core::Ref<engine::navigation::PathFollower> characterPathfinder3D;
    engine::core::Ref<engine::core::SceneObject> pathfinderTarget; // made on first use
    engine::core::Ref<engine::core::Transform> chickenModel;
    float idleTime = 0;
    float idleTimer = 0;
    bool idle = false;
    float flyHeight = 1;
    float flyT = 0;
    bool fly = false;
    float activateFlyTimer = 0;
    float activateFlyTime = 1;
    bool activateFlyTriggered = false;
    engine::core::Ref<engine::animation::Animator> animator;

    void SetNewPath(int animatorState);
    void ActivateFly();
    void ActivateIdle();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(int animatorState);

    engine::navigation::NavMeshHit navHit;
};

} // namespace lurch::game::hazards
