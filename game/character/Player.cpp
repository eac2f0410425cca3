/*
 * Runs the body's frame: Start completes the ragdoll references and enters Idle, then each Update
 * advances the swerve clocks, steps the layer weights and times knockback and imbalance. State
 * changes go through SetMovementState, whose entry effects draw a swerve side and set the limit
 * the clocks are compared with. The run clock ties much of this together: running normally raises
 * it, other gaits and getting up drain it, and its level against the limit drives the run swerve,
 * the slow-down tutorial and the drunk camera effect.
 */
#include "game/character/Player.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/puppet/RagdollRig.h"
#include "game/entities/systems/StateEntry.h"
#include "game/entities/systems/TuningSpeeds.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::character {

using engine::core::Random;
using engine::core::Time;
using tuning::RemoteSettingsValues;

// The state is published twice: the field movementState is plain storage and skips the entry
// effects, while the property MovementState goes through SetMovementState and runs them.
void Player::Describe(engine::core::TypeBuilder<Player>& type) {
    type.Field("isBot", &Player::isBot)
        .Field("isPlayer", &Player::isPlayer)
        .Field("playerName", &Player::playerName)
        .Field("gameManager", &Player::gameManager)
        .Field("playerModel", &Player::playerModel)
        .Field("puppet", &Player::puppet)
        .Field("behaviourPuppet", &Player::behaviourPuppet)
        .Field("behaviourFall", &Player::behaviourFall)
        .Field("respawnPoint", &Player::respawnPoint)
        .Field("animator", &Player::animator)
        .Field("weights", &Player::weights)
        .Field("updateRandomIdleAnimatorProperty", &Player::updateRandomIdleAnimatorProperty)
        .Field("updateRandomWalkAnimatorProperty", &Player::updateRandomWalkAnimatorProperty)
        .Field("standUpProcess", &Player::standUpProcess)
        .Field("walkAnimationsWeights", &Player::walkAnimationsWeights)
        .Field("movementState", &Player::movementState)
        .Field("knockback", &Player::knockback)
        .Field("knockbackTimer", &Player::knockbackTimer)
        .Field("knockbackDuration", &Player::knockbackDuration)
        .Field("knockbackRun", &Player::knockbackRun)
        .Field("knockbackDirection", &Player::knockbackDirection)
        .Field("swerveWalkDirection", &Player::swerveWalkDirection)
        .Field("swerveRunDirection", &Player::swerveRunDirection)
        .Field("swerveWalkTimer", &Player::swerveWalkTimer)
        .Field("swerveWalkTime", &Player::swerveWalkTime)
        .Field("swerveRunTimer", &Player::swerveRunTimer)
        .Field("swerveRunTime", &Player::swerveRunTime)
        .Field("swerveDecreasingMultiplier", &Player::swerveDecreasingMultiplier)
        .Field("muscles", &Player::muscles)
        .Field("joystick", &Player::joystick)
        .Field("joystickRunMagnitude", &Player::joystickRunMagnitude)
        .Field("drunkCameraEffect", &Player::drunkCameraEffect)
        .Field("unbalanceTimer", &Player::unbalanceTimer)
        .Field("unbalanceMaxTime", &Player::unbalanceMaxTime)
        .Field("loseBalance", &Player::loseBalance)
        .Field("regainBalanceStrengthDefault", &Player::regainBalanceStrengthDefault)
        .Field("regainBalanceStrengthMax", &Player::regainBalanceStrengthMax)
        .Field("forceGetUpLayerMask", &Player::forceGetUpLayerMask)
        .Field("defaultLayerMask", &Player::defaultLayerMask)
        .Field("loseBalanceAudioSource", &Player::loseBalanceAudioSource)
        .Field("loseBalanceSounds", &Player::loseBalanceSounds)
        .ReadOnlyProperty("rotateToFinishSequence", [](const Player& p) { return p.rotateToFinishSequence; })
        .Field("playerRotateEulers", &Player::playerRotateEulers)
        .Field("directionToFinish", &Player::directionToFinish)
        .Field("rotationToFinish", &Player::rotationToFinish)
        .Field("t", &Player::t)
        .Field("killed", &Player::killed)
        .Field("hips", &Player::hips)
        .Field("rigidbodies", &Player::rigidbodies)
        .Field("hitBy", &Player::hitBy)
        .Field("useUnscaledDeltaTime", &Player::useUnscaledDeltaTime)
        .Property(
            "MovementState", [](const Player& p) { return p.GetMovementState(); },
            [](Player& p, MovementState value) { p.SetMovementState(value); })
        .Method("JoystickBeginDrag", &Player::JoystickBeginDrag)
        .Method("JoystickDrag", &Player::JoystickDrag)
        .Method("JoystickEndDrag", &Player::JoystickEndDrag)
        .Method("Kill", &Player::Kill)
        .Method("Knockback", &Player::Knockback)
        .Method("Respawn", &Player::Respawn)
        .Method("RespawnOnNavmesh", &Player::RespawnOnNavmesh)
        .Method("RemoteSettingsUpdated", &Player::RemoteSettingsUpdated)
        .Method("OnLoseBalance", &Player::OnLoseBalance)
        .Method("OnRegainBalance", &Player::OnRegainBalance)
        .Method("RotateToFinish", &Player::RotateToFinish);
}

void Player::SetMovementState(MovementState value) {
    if (value == movementState) return;
    // Stored before entering, because MovementStateChanged switches on the member. The equality
    // test above keeps a stick held at Run from redrawing the swerve side on every drag event.
    movementState = value;
    MovementStateChanged();
}

// Without an animator only the state bools are skipped; the swerve draws and pin weights still
// take effect.
void Player::MovementStateChanged() {
    using entities::systems::StateBools;
    using entities::systems::WriteStateBools;
    engine::animation::Animator* a = animator.Get();
    switch (movementState) {
    case MovementState::Idle:
        if (a) WriteStateBools(*a, StateBools{true, false, false});
        break;
    case MovementState::Walk:
        if (a) WriteStateBools(*a, StateBools{false, true, false});
        // Side and limit are drawn afresh on each entry, but swerveWalkTimer is not reset, so time
        // left on it counts against the new limit.
        swerveWalkDirection = Random::Global().Side();
        swerveWalkTime = Random::Global().Range(RemoteSettingsValues::MAN_WALK_TURN_MIN, RemoteSettingsValues::MAN_WALK_TURN_MAX);
        ApplyLevelSwerveRestore();
        SetAllPinWeights(1);
        break;
    case MovementState::Run:
        if (a) WriteStateBools(*a, StateBools{false, false, true});
        swerveRunDirection = Random::Global().Side();
        ApplyLevelSwerveRestore();
        SetAllPinWeights(1);
        // Bots draw their limit from the tuning range, while the human gets the level's fixed
        // swerveTime. A human without a gameManager keeps the limit he had.
        if (isBot)
            swerveRunTime = Random::Global().Range(RemoteSettingsValues::MAN_RUN_TURN_MIN, RemoteSettingsValues::MAN_RUN_TURN_MAX);
        else if (isPlayer && gameManager)
            swerveRunTime = gameManager->CurrentLevelSwerveRestore().swerveTime;
        break;
    case MovementState::None:
        break;
    }
}

// A full run clock drains in the level's restore time.
void Player::ApplyLevelSwerveRestore() {
    if (!gameManager) return;
    const tuning::SwerveRestore level = gameManager->CurrentLevelSwerveRestore();
    if (level.restoreTime > 0) {
        // With a swerveTime of 6 and a restoreTime of 3 the rate is 2 per second, so a clock
        // standing at 6 is empty after 3 seconds.
        swerveDecreasingMultiplier = level.swerveTime / level.restoreTime;
        return;
    }
    // Dividing by it would make the drain rate infinite or not a number; keep the last rate.
    if (warnedBadRestore) return;
    // Latched per body, since each entry to Walk or Run comes through here and would repeat the
    // message.
    warnedBadRestore = true;
    engine::core::Log::Error("Player on " + GetSceneObject().Path() + ": the level's restoreTime " +
                             std::to_string(level.restoreTime) + " is not positive; swerveDecreasingMultiplier stays " +
                             std::to_string(swerveDecreasingMultiplier));
}

// Overwrites the pin weight of every muscle, so values lowered elsewhere do not survive an entry
// to Walk or Run.
void Player::SetAllPinWeights(float value) {
    if (engine::puppet::Puppet* p = puppet.Get())
        for (engine::puppet::Muscle& m : p->muscles) m.props.pinWeight = value;
}

// Fills only what the scene left empty, so references set by hand win over the rig's. Hips and
// rigidbodies are derived from whichever puppet results, which is why the puppet is settled first;
// without a rig on this object nothing is derived.
void Player::TakeRagdollParts() {
    const auto* rig = GetSceneObject().GetComponent<engine::puppet::RagdollRig>();
    if (!rig) return;
    const engine::puppet::RagdollParts parts = rig->Parts();
    if (!puppet) puppet = parts.puppet;
    if (!behaviourPuppet) behaviourPuppet = parts.balance;
    if (!behaviourFall) behaviourFall = parts.fall;
    engine::puppet::Puppet* p = puppet.Get();
    if (!p) return;
    // The hips are the object of the puppet's first body, so the order of the muscles matters
    // here.
    if (!hips && p->MuscleCount() > 0)
        if (engine::physics::Rigidbody* body = p->Body(0)) hips = &body->GetSceneObject();
    if (rigidbodies.empty())
        for (engine::physics::Rigidbody* body : p->Rigidbodies()) rigidbodies.emplace_back(body);
}

// Reports and changes nothing. It has to run after TakeRagdollParts, or parts the rig is about to
// supply would be logged as missing.
void Player::CheckSceneValues() const {
    const std::string where = "Player on " + GetSceneObject().Path() + ": ";
    auto need = [&](bool present, const char* field, const char* effect) {
        if (!present) engine::core::Log::Error(where + field + " is not set; " + effect);
    };
    need(bool(animator), "animator", "no state, speed or layer reaches the animation");
    need(bool(puppet), "puppet", "the body cannot be killed, respawned or pinned (and no RagdollRig gives one)");
    need(bool(behaviourPuppet), "behaviourPuppet", "balance and turning are not tracked");
    need(bool(gameManager), "gameManager", "no level swerve values, respawn points or camera targets");
    need(bool(playerModel), "playerModel", "the model is not turned and respawns have no origin");
    need(bool(respawnPoint), "respawnPoint", "respawns keep the body where it is");
    if (isPlayer) need(bool(joystick), "joystick", "the human runner cannot be steered");
    if (updateRandomIdleAnimatorProperty.availableValues.size() < 2)
        engine::core::Log::Error(where + "updateRandomIdleAnimatorProperty.availableValues holds fewer than two values; "
                                         "the idle variant cannot change");
    const bool anyPositive = std::any_of(walkAnimationsWeights.begin(), walkAnimationsWeights.end(),
                                         [](float w) { return w > 0; });
    if (!anyPositive)
        engine::core::Log::Error(where + "walkAnimationsWeights has no positive weight; the walk variant stays");
    // Positions in the weights index availableValues: five weights against three values could draw
    // index 3 or 4, which has no value. Fewer weights than values is accepted, and the surplus
    // variants are then not drawn.
    if (walkAnimationsWeights.size() > updateRandomWalkAnimatorProperty.availableValues.size())
        engine::core::Log::Error(where + "walkAnimationsWeights has " + std::to_string(walkAnimationsWeights.size()) +
                                 " entries but updateRandomWalkAnimatorProperty.availableValues only " +
                                 std::to_string(updateRandomWalkAnimatorProperty.availableValues.size()));
}

void Player::Start() {
    TakeRagdollParts();
    CheckSceneValues();
    // A runner never stays lost: one that left the street or the world is put back on it.
    if (puppet)
        puppet->onLeftWorld.AddListener([self = engine::core::Ref<Player>(this)] {
            // The Ref is tested on each call because the puppet may raise the event when this body
            // is no longer there.
            if (self) self->OnLeftWorld();
        });
    // The default None, like any other state but Idle saved in the scene, is replaced by Idle and
    // entered, so the animator gets its state bools.
    if (movementState != MovementState::Idle) {
        movementState = MovementState::Idle;
        MovementStateChanged();
    }
    if (animator) ApplySpeeds(*animator);
    SetupMuscles();
}

void Player::SetupMuscles() {
    engine::puppet::Puppet* p = puppet.Get();
    if (!p) return;
    // Names must match exactly. An entry that fits no muscle is passed over, and the inner loop
    // does not stop at a match, so muscles sharing a name are all set.
    for (const MyMuscle& wanted : muscles)
        for (engine::puppet::Muscle& m : p->muscles)
            if (m.name == wanted.name) {
                m.props.pinWeightWhenWalk = {1, 1};
                m.props.pinWeightWhenRun = {1, 1};
            }
}

// The order carries meaning: the stand-up value is read before turning and draining, which depend
// on it, and the clocks move before the swerve layers and the camera effect compare them with
// their limits.
void Player::Update() {
    const float dt = Time::DeltaTime();
    // Re-arms the once-per-frame guard in DecreaseSwerveRunTimer; left set, it would stop the run
    // clock from ever draining again.
    swerveRunTimerDecreasedOnThisFrame = false;
    swerveRunTimerIncreasedOnThisFrame = false;
    swerveWalkTimerDecreasedOnThisFrame = false;

    standUpProcess = animator ? animator->GetFloat("stand_up_process") : 0.0f;

    if (isPlayer) {
        RotateFromJoystick();
        // Requested on every frame the human's clock is past its limit, not just on the first.
        if (swerveRunTimer > swerveRunTime && gameManager) gameManager->ShowSlowDownTutorialView();
    }

    // Getting up clears the walk clock and drains the run clock in any state. In Walk or Idle the
    // drain further down then does nothing, as the guard is already set.
    if (standUpProcess != 0) {
        swerveWalkTimer = 0;
        DecreaseSwerveRunTimer();
    }

    switch (movementState) {
    case MovementState::Run:
        UpdateRunStateWeights();
        IncreaseSwerveRunTimer();
        break;
    case MovementState::Walk:
        UpdateWalkStateWeights();
        IncreaseSwerveWalkTimer();
        DecreaseSwerveRunTimer();
        break;
    case MovementState::Idle:
        UpdateIdleStateWeights();
        DecreaseSwerveRunTimer();
        break;
    case MovementState::None:
        break;
    }

    // Both variants advance in every state, not just while their own gait is playing.
    RandomIdleAnimatorProperty();
    RandomWalkAnimatorProperty();

    if (knockback) {
        knockbackTimer += dt;
        // The frame that passes knockbackDuration clears the flag but still raises the weights
        // below; lowering begins on the next frame.
        if (knockbackTimer > knockbackDuration) {
            knockback = false;
            knockbackTimer = 0;
        }
        IncreaseKnockbackWeights();
    } else {
        DecreaseKnockbackWeights();
    }

    SwerweWeightSystem();

    // Comes on at three quarters of the limit, ahead of the swerve itself: with a limit of 8 the
    // effect is active above 6, which leaves about two seconds of running before the body veers.
    if (camera::DrunkCameraEffect* effect = drunkCameraEffect.Get())
        effect->effectActive = swerveRunTimer > 0.75f * swerveRunTime;

    if (loseBalance) {
        unbalanceTimer += dt;
        // The flag latches the swap, so the collision layers are written once and not on every
        // further frame off balance.
        if (unbalanceTimer > unbalanceMaxTime && !forceGetUpLayerMaskSetted) {
            if (behaviourPuppet) behaviourPuppet->collisionLayers = forceGetUpLayerMask;
            forceGetUpLayerMaskSetted = true;
        }
    }
}

// Several branches of one frame may call this, and only the first call counts. Otherwise getting
// up while walking would drain the clock twice.
void Player::DecreaseSwerveRunTimer() {
    if (swerveRunTimerDecreasedOnThisFrame) return;
    // Time gathered beyond the limit is dropped first, so recovery shows at once: at 9 with a
    // limit of 6, a rate of 2 and a step of 0.5, the clock goes to 6 and then to 5.
    if (swerveRunTimer > swerveRunTime) swerveRunTimer = swerveRunTime;
    const float d = useUnscaledDeltaTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    swerveRunTimer = std::max(0.0f, swerveRunTimer - d * swerveDecreasingMultiplier);
    swerveRunTimerDecreasedOnThisFrame = true;
}

void Player::IncreaseSwerveRunTimer() {
    if (swerveRunTimerIncreasedOnThisFrame) return;
    if (RemoteSettingsValues::MAN_AUTO_RUN && !isBot) {
        // Under auto-run the bot controller keeps the bots' clocks; a finger held on the stick
        // steadies the human runner.
        if (!isPlayer) return;
        // For the human under auto-run the finger reverses the clock: held down it drains, lifted
        // it falls through to the increase below.
        if (joystick && joystick->isPointerDown) {
            DecreaseSwerveRunTimer();
            return;
        }
    }
    swerveRunTimer += Time::DeltaTime();
}

// The human's walk clock is not raised here, so walking brings him no nearer to a walk swerve.
void Player::IncreaseSwerveWalkTimer() {
    if (!isPlayer) swerveWalkTimer += Time::DeltaTime();
}

// Does nothing, but stays registered because scene events call the stick phases by name;
// JoystickDrag picks the state.
void Player::JoystickBeginDrag() {}

void Player::JoystickDrag() {
    if (!joystick) return;
    // Under auto-run a drag leaves the state alone and only clears the walk clock.
    if (RemoteSettingsValues::MAN_AUTO_RUN) {
        swerveWalkTimer = 0;
        return;
    }
    // Reaching the threshold already counts as running: if it were 0.5, a reading of 0.5 runs and
    // 0.49 walks.
    if (joystick->valueMagnitude >= joystickRunMagnitude) {
        SetMovementState(MovementState::Run);
        return;
    }
    SetMovementState(MovementState::Walk);
    swerveWalkTimer = 0;
}

// Letting go never stops the runner.
void Player::JoystickEndDrag() { SetMovementState(RemoteSettingsValues::MAN_AUTO_RUN ? MovementState::Run : MovementState::Walk); }

void Player::RemoteSettingsUpdated() {
    engine::animation::Animator* a = animator.Get();
    // Leaving before the draw means a bot without an animator keeps its earlier factor.
    if (!a) return;
    // One factor for both gaits: a bot is as much faster walking as running.
    if (isBot) botSpeedFactor = Random::Global().Range(0.9f, 1.2f);
    ApplySpeeds(*a);
}

// The tuning pass may come before this body's Start, which applies the speeds again: the
// factor drawn then is kept, so the order of the scene's objects does not matter.
void Player::ApplySpeeds(engine::animation::Animator& a) const {
    // The common tuning goes in first so that a bot's own gait speeds are the last written and
    // stand. A factor of 1.1 on a walk speed of 2 gives 2.2.
    entities::systems::ApplyTuningSpeeds(a);
    if (!isBot) return;
    a.SetFloat("man_speed_walk", botSpeedFactor * RemoteSettingsValues::MAN_SPEED_WALK);
    a.SetFloat("man_speed_run", botSpeedFactor * RemoteSettingsValues::MAN_SPEED_RUN);
}

} // namespace lurch::game::character
