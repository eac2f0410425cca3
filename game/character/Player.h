#pragma once
// The runner's body, on the root of the human runner (`isPlayer`) and of every bot (`isBot`).
// It does not move the body: the animator walks and runs it and the ragdoll follows. It picks
// the movement state and the animator layer weights, keeps the swerve clocks that carry a drunk
// man off course, turns the model by the stick, keeps the ragdoll's balance bookkeeping, kills
// and respawns it, and turns it towards the finish after it got up.
//
// The race is reached only through `gameManager` (RaceContext). Scene events call the stick
// phases, the hits, the respawns, the tuning update and the balance events by name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/Puppet.h"
#include "game/camera/DrunkCameraEffect.h"
#include "game/character/MyMuscle.h"
#include "game/character/RaceContext.h"
#include "game/character/RandomAnimatorProperty.h"
#include "game/entities/MovementState.h"
#include "game/entities/components/AnimatorWeights.h"
#include "game/entities/joystick/Joystick.h"
#include "game/entities/systems/RunThreshold.h"

namespace lurch::game::character {

class Player final : public engine::core::Component {
    LURCH_TYPE(Player)
public:
    using MovementState = entities::MovementState;

    bool isBot = false;
    bool isPlayer = false;
    std::string playerName; // shown in the result table
    engine::core::Ref<RaceContext> gameManager;
    engine::core::Ref<engine::core::Transform> playerModel; // the animated model that moves and turns
    // The ragdoll's parts: taken from the RagdollRig on this object at Start when the scene
    // leaves them empty (the rig builds them as the scene wakes).
    engine::core::Ref<engine::puppet::Puppet> puppet;
    engine::core::Ref<engine::puppet::BehaviourPuppet> behaviourPuppet;
    engine::core::Ref<engine::puppet::BehaviourFall> behaviourFall;
    engine::core::Ref<engine::core::Transform> respawnPoint;
    engine::core::Ref<engine::animation::Animator> animator;
    Lurchway::Components::AnimatorWeights weights;
    RandomAnimatorProperty updateRandomIdleAnimatorProperty; // "random_idle"
    RandomAnimatorProperty updateRandomWalkAnimatorProperty; // "random_walk"
    float standUpProcess = 0; // the animator's "stand_up_process": non-zero while getting up
    // Relative weights of the walk variants, by position in the walk record's availableValues.
    std::vector<float> walkAnimationsWeights;
    MovementState movementState = MovementState::None;
    bool knockback = false;
    float knockbackTimer = 0;
    float knockbackDuration = 2;
    bool knockbackRun = false;
    int knockbackDirection = 0; // 0 left, 1 right
    int swerveWalkDirection = 0; // 0 left, otherwise right
    int swerveRunDirection = 0;
    float swerveWalkTimer = 0;
    float swerveWalkTime = 0;
    float swerveRunTimer = 0; // rises while running, drains otherwise
    float swerveRunTime = 0;
    float swerveDecreasingMultiplier = 0; // drain rate of the run clock, per second
    std::vector<MyMuscle> muscles;
    engine::core::Ref<entities::joystick::Joystick> joystick;
    float joystickRunMagnitude = entities::systems::RUN_THRESHOLD;
    engine::core::Ref<camera::DrunkCameraEffect> drunkCameraEffect; // may be empty
    float unbalanceTimer = 0;
    float unbalanceMaxTime = 0; // off balance this long: the get-up collision layers apply
    bool loseBalance = false;
    float regainBalanceStrengthDefault = 0; // carried for the scene, not read
    float regainBalanceStrengthMax = 0;     // carried for the scene, not read
    std::uint32_t forceGetUpLayerMask = 0;
    std::uint32_t defaultLayerMask = 0;
    engine::core::Ref<engine::audio::AudioSource> loseBalanceAudioSource;
    std::vector<engine::audio::AudioClipRef> loseBalanceSounds;
    // The running turn to the finish; 0 when none runs. Owned here, so never set from a scene.
    engine::core::CoroutineId rotateToFinishSequence = 0;
    engine::core::Vec3 playerRotateEulers{0.0f};
    engine::core::Vec3 directionToFinish{0.0f};
    engine::core::Quat rotationToFinish = engine::core::IdentityQuat();
    float t = 0; // blend fraction of the current turn step
    bool killed = false; // killed and not yet respawned on the navigation mesh
    // The hazard whose collider last knocked him back or out (the knock-out replay frames it).
    engine::core::Ref<engine::core::SceneObject> hitBy;
    engine::core::Ref<engine::core::SceneObject> hips;
    std::vector<engine::core::Ref<engine::physics::Rigidbody>> rigidbodies;
    bool useUnscaledDeltaTime = false; // the run clock drains in real time (slow-down tutorial)

    // Writing an equal value does nothing; a new one is stored and entered.
    MovementState GetMovementState() const { return movementState; }
    void SetMovementState(MovementState value);
    // The entry effects of the current movementState.
    void MovementStateChanged();

    void Start() override;
    void Update() override;

    void SetupMuscles();
    void DecreaseSwerveRunTimer();
    void IncreaseSwerveRunTimer();
    void IncreaseSwerveWalkTimer();
    void RotateFromJoystick();
    void UpdateIdleStateWeights();
    void UpdateWalkStateWeights();
    void UpdateRunStateWeights();
    void RandomIdleAnimatorProperty();
    void RandomWalkAnimatorProperty();
    void IncreaseKnockbackWeights();
    void DecreaseKnockbackWeights();
    void SwerweWeightSystem();

    void JoystickBeginDrag();
    void JoystickDrag();
    void JoystickEndDrag();

    void Kill();
    void Knockback();
    void Respawn();
    void RespawnOnNavmesh();
    void RemoteSettingsUpdated();
    void OnLoseBalance();
    void OnRegainBalance();
    void RotateToFinish();

    // The index drawn with probability weight / sum over the weights that are positive; an
    // infinite weight wins at once. -1 for an empty list or one without a positive weight.
    static int GetRandomWeightedIndex(const std::vector<float>& weights);

private:
    void TakeRagdollParts();
    void CheckSceneValues() const;
    void ApplyLevelSwerveRestore();
    void SetAllPinWeights(float value);
    void ApplySpeeds(engine::animation::Animator& a) const;
    void PointCameraAt(engine::core::Transform* target) const;
    void OnLeftWorld();
    engine::core::Coroutine rotateToFinish();

    bool forceGetUpLayerMaskSetted = false;
    float _swerveWalkOrRun = 0; // carried, not read
    bool swerveRunTimerDecreasedOnThisFrame = false;
    bool swerveRunTimerIncreasedOnThisFrame = false; // cleared every frame; nothing sets it
    bool swerveWalkTimerDecreasedOnThisFrame = false; // cleared every frame; nothing sets it
    bool warnedBadRestore = false;
    float botSpeedFactor = 1; // drawn by each tuning pass for a bot
    bool warnedBadWalkIndex = false;
};

} // namespace lurch::game::character
