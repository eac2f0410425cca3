#pragma once
// A rival runner's driver, on the root beside its body (a Player with isBot). It stands in
// for the stick: it turns the body towards random points of the route's control points, one
// after the other, and switches it between running and walking on the body's own swerve
// clocks. A finish line, after making the body limp, calls Finished(): after a pause the limp
// bot is led by its left hand to the finish spot the human player is led to.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace lurch::game::character {
class Player;
}
namespace lurch::game::race {
class GameManager;
}

namespace lurch::game::rivals {

class Bot final : public engine::core::Component {
    LURCH_TYPE(Bot)
public:
    engine::core::Ref<character::Player> playerComponent;
    engine::core::Ref<race::GameManager> gameManager;
    bool gameStarted = false; // nothing happens before the race starts
    engine::core::Vec3 target{0.0f};
    float rotationSpeed = 2;
    int controlPointIdx = 0; // only grows
    float distanceToTargetThreshold = 0.2f;
    bool botKilled = false; // a hazard took it out; it stops for the rest of the race
    bool finished = false;
    // The ragdoll is built as the scene wakes, so a scene cannot name its bodies: left empty,
    // the hand and the bodies are taken from the body's puppet at the finish.
    engine::core::Ref<engine::physics::Rigidbody> playerLeftHand;
    std::vector<engine::core::Ref<engine::physics::Rigidbody>> playerRigidbodies;
    engine::core::Ref<engine::physics::ConfigurableJoint> playerLeftHandJoint;
    engine::core::Ref<engine::core::Transform> playerLeftHandJointTransform; // the joint's anchor
    bool infinityRun = false; // never slows to a walk except to get up
    float distanceToTarget = 0;

    void Start() override;
    void Update() override;

    void StartGame();
    void Finished();

private:
    engine::core::Coroutine FinishSequence();
    void Steer();
    void SwitchGait();
    bool HasControlPoint(int index) const;
    void AimAt(int index);
    void TakeBodies();

    engine::core::Vec3 directionToTarget{0.0f};
    engine::core::Quat lookRotation = engine::core::IdentityQuat();
    engine::core::Quat appliedRotation = engine::core::IdentityQuat();
    float standUpProcess = 0;
    float timer = 0;
    float t = 0;
};

} // namespace lurch::game::rivals
