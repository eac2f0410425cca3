/*
 * Drives a rival's body along the route and, at the end, leads it to the finish spot. StartGame
 * opens the gate that Update checks; from then on each Update reads the stand-up progress, steers
 * the model towards the target and switches gait, in that order. Reaching a target moves
 * controlPointIdx on and draws a new random target from the next control point. Finished starts a
 * coroutine, which runs beside Update and uses the timer and t members for its own clock.
 */
#include "game/rivals/Bot.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/Puppet.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"
#include "game/rivals/BotControlPoint.h"
#include "game/rivals/BotNicknames.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::rivals {

using character::Player;
using engine::core::Log;
using engine::core::Time;
using engine::core::Vec3;
using MovementState = Player::MovementState;

namespace {
constexpr float FINISH_PAUSE = 2; // seconds of game time before the hand is taken
constexpr float FINISH_PULL = 3;  // seconds to lead the hand to the finish spot
// How far past its swerve time a clock runs before the bot changes gait.
constexpr float GAIT_MARGIN = 0.3f;
} // namespace

// The strings are the reflected names and stand apart from the members: renaming a member leaves
// its reflected name as it was.
void Bot::Describe(engine::core::TypeBuilder<Bot>& type) {
    type.Field("playerComponent", &Bot::playerComponent)
        .Field("gameManager", &Bot::gameManager)
        .Field("gameStarted", &Bot::gameStarted)
        .Field("target", &Bot::target)
        .Field("rotationSpeed", &Bot::rotationSpeed)
        .Field("controlPointIdx", &Bot::controlPointIdx)
        .Field("distanceToTargetThreshold", &Bot::distanceToTargetThreshold)
        .Field("botKilled", &Bot::botKilled)
        .Field("finished", &Bot::finished)
        .Field("playerLeftHand", &Bot::playerLeftHand)
        .Field("playerRigidbodies", &Bot::playerRigidbodies)
        .Field("playerLeftHandJoint", &Bot::playerLeftHandJoint)
        .Field("playerLeftHandJointTransform", &Bot::playerLeftHandJointTransform)
        .Field("infinityRun", &Bot::infinityRun)
        .Field("distanceToTarget", &Bot::distanceToTarget)
        .Method("StartGame", &Bot::StartGame)
        .Method("Finished", &Bot::Finished);
}

// A missing body or joint is only logged and the rest goes on; a missing manager or name list ends
// the method, because drawing the name is its last step.
void Bot::Start() {
    const std::string where = "Bot on " + GetSceneObject().Path() + ": ";
    Player* body = playerComponent.Get();
    if (!body) Log::Error(where + "playerComponent is not set; the bot has no body to drive");
    if (!playerLeftHandJoint || !playerLeftHandJointTransform)
        Log::Error(where + "playerLeftHandJoint or playerLeftHandJointTransform is not set; at the finish the bot "
                           "is not led to the finish spot");
    const race::GameManager* race = gameManager.Get();
    if (!race) {
        Log::Error(where + "gameManager is not set; the bot has no name and no route");
        return;
    }
    const BotNicknames* names = race->botNicknames.Get();
    if (!names || names->local_nicknames.empty()) {
        Log::Error(where + (names ? "the race's botNicknames.local_nicknames is empty"
                                  : "the race's botNicknames is not set") +
                   "; the bot keeps the name it has");
        return;
    }
    // Independent draws: two bots may race under the same name.
    const auto& list = names->local_nicknames;
    // An empty list was turned away above, so there is at least one index to draw.
    if (body) body->playerName = list[size_t(engine::core::Random::Global().Range(0, int(list.size())))];
}

bool Bot::HasControlPoint(int index) const {
    const race::GameManager* race = gameManager.Get();
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // entry that exists but is not set counts as no control point.
    return race && index >= 0 && size_t(index) < race->botControlPoints.size() &&
           race->botControlPoints[size_t(index)];
}

// Without a usable control point the old target stays in force.
void Bot::AimAt(int index) {
    if (HasControlPoint(index))
        target = BotControlPoint::GetRandomPosition(*gameManager->botControlPoints[size_t(index)]);
}

// Checks the route before setting gameStarted, so a bot with a bad index stays idle in Update. The
// index need not be 0: a bot can start partway along the route.
void Bot::StartGame() {
    if (!HasControlPoint(controlPointIdx)) {
        const race::GameManager* race = gameManager.Get();
        Log::Error("Bot on " + GetSceneObject().Path() + ": controlPointIdx " + std::to_string(controlPointIdx) +
                   " names no control point of the route (" +
                   (race ? std::to_string(race->botControlPoints.size()) + " on this street"
                         : std::string("gameManager is not set")) +
                   "); the bot stays at the start");
        return;
    }
    gameStarted = true;
    AimAt(controlPointIdx);
    if (Player* body = playerComponent.Get()) body->SetMovementState(MovementState::Run);
}

void Bot::Update() {
    if (botKilled || !gameStarted) return;
    Player* body = playerComponent.Get();
    if (!body) return;
    // Steer and the gait override below both read this value, so it is refreshed first. A body
    // without an animator counts as not getting up.
    standUpProcess = body->animator ? body->animator->GetFloat("stand_up_process") : 0.0f;
    Steer();
    // Getting up overrides the gait before SwitchGait looks at it, so the run test there sees a
    // walking body.
    if (standUpProcess != 0) body->SetMovementState(MovementState::Walk);
    SwitchGait();
}

// Only an upright body that is not getting up is turned; the animation carries it forward.
void Bot::Steer() {
    Player& body = *playerComponent;
    engine::core::Transform* model = body.playerModel.Get();
    // Without a model there is no position to measure from, so the route does not advance either.
    if (!model) return;
    const engine::puppet::BehaviourPuppet* balance = body.behaviourPuppet.Get();
    const bool upright = balance && balance->GetState() == engine::puppet::BehaviourPuppet::State::Puppet;
    if (standUpProcess == 0 && upright) {
        directionToTarget = target - model->Position();
        // The heading is kept level, so a target above or below the model does not tilt it.
        directionToTarget.y = 0;
        // Standing on the target there is no way to face: keep the heading.
        if (glm::length(directionToTarget) > 1e-6f) {
            lookRotation = glm::quatLookAtLH(glm::normalize(directionToTarget), Vec3(0, 1, 0));
            // The clamp keeps a long frame from turning past the target heading. At rotationSpeed
            // 2 a frame of 0.02 s covers 0.04 of the remaining turn, and from 0.5 s on the whole
            // of it.
            const float step = std::clamp(Time::DeltaTime() * rotationSpeed, 0.0f, 1.0f);
            appliedRotation = glm::slerp(model->Rotation(), lookRotation, step);
            model->SetRotation(appliedRotation);
        }
    }
    // Measured even while the body is down or getting up, so a bot that tumbles onto its target
    // still moves on. Unlike the heading, this distance includes height.
    distanceToTarget = glm::distance(model->Position(), target);
    const int last = int(gameManager ? gameManager->botControlPoints.size() : 0) - 1;
    // The index stops at the last point: with 5 points it ends at 4 and the target stays there.
    // With no manager or an empty route, last is -1 and nothing advances. An unset entry leaves
    // the target as it was, so a bot still within the threshold steps past that entry on a later
    // frame.
    if (distanceToTarget <= distanceToTargetThreshold && controlPointIdx < last) {
        ++controlPointIdx;
        AimAt(controlPointIdx);
    }
}

// Runs until the run clock has passed its swerve time by the margin, then walks until the
// walk clock has; a bot that never stops keeps its run clock at zero.
void Bot::SwitchGait() {
    Player& body = *playerComponent;
    if (infinityRun || tuning::RemoteSettingsValues::MAN_AUTO_RUN) body.swerveRunTimer = 0;
    // With a swerveRunTime of 2 the bot starts walking once its run clock is past 2.3.
    if (body.GetMovementState() == MovementState::Run && body.swerveRunTimer > body.swerveRunTime + GAIT_MARGIN) {
        body.SetMovementState(MovementState::Walk);
        // Starts the walk from zero; a stale walk clock could otherwise satisfy the test below and
        // send the bot back to running in the same call.
        body.swerveWalkTimer = 0;
    }
    if (body.GetMovementState() == MovementState::Walk && body.swerveWalkTimer > body.swerveWalkTime + GAIT_MARGIN) {
        body.swerveWalkTimer = 0;
        body.SetMovementState(MovementState::Run);
    }
}

void Bot::Finished() {
    // Repeated calls must not start a second sequence, as both would advance the same timer.
    if (finished) return;
    finished = true;
    StartCoroutine(FinishSequence());
}

// Fills in only what is still empty, so bodies already assigned are kept. The hand is looked up by
// its muscle name, and a negative index leaves it unset.
void Bot::TakeBodies() {
    const Player* body = playerComponent.Get();
    if (!body) return;
    if (playerRigidbodies.empty()) playerRigidbodies = body->rigidbodies;
    if (engine::puppet::Puppet* puppet = body->puppet.Get(); puppet && !playerLeftHand)
        if (const int hand = puppet->MuscleIndex(engine::puppet::HumanoidRig::LEFT_HAND_BODY); hand >= 0)
            playerLeftHand = puppet->Body(hand);
}

// In game time: a pause, then the massless ragdoll is led by its hand to the finish spot.
engine::core::Coroutine Bot::FinishSequence() {
    timer = 0;
    while (timer < FINISH_PAUSE) {
        timer += Time::DeltaTime();
        co_await engine::core::NextFrame();
    }
    // The timer serves both phases, so it starts again from zero for the pull.
    timer = 0;
    TakeBodies();
    for (const auto& part : playerRigidbodies)
        if (part) part->SetMass(0);
    engine::physics::Rigidbody* hand = playerLeftHand.Get();
    engine::core::Transform* anchor = playerLeftHandJointTransform.Get();
    // The pull starts where the hand is; without a hand it starts from the anchor's own place.
    const Vec3 start = hand ? hand->GetTransform().Position() : anchor ? anchor->Position() : Vec3(0.0f);
    // The anchor moves to the hand before the joint takes hold of it, so the pull begins without a
    // gap between them.
    if (anchor) anchor->SetPosition(start);
    if (engine::physics::ConfigurableJoint* joint = playerLeftHandJoint.Get()) joint->SetConnectedBody(hand);

    auto finishSpot = [this]() -> const engine::core::Transform* {
        const race::GameManager* race = gameManager.Get();
        return race ? race->playerLeftHandFinishPosition.Get() : nullptr;
    };
    while (timer < FINISH_PULL) {
        t = timer / FINISH_PULL;
        // The anchor and the spot are fetched again after every wait, because either may be gone
        // by the next frame. Reading the spot's position each time also follows a spot that moves.
        // At 1.5 s t is 0.5, halfway from the start.
        anchor = playerLeftHandJointTransform.Get();
        if (const engine::core::Transform* spot = finishSpot(); anchor && spot)
            anchor->SetPosition(glm::mix(start, spot->Position(), t));
        timer += Time::DeltaTime();
        co_await engine::core::NextFrame();
    }
    anchor = playerLeftHandJointTransform.Get();
    // The loop ends before t is set to 1, so the anchor is put exactly on the spot here, and then
    // the hand is let go.
    if (const engine::core::Transform* spot = finishSpot(); anchor && spot) anchor->SetPosition(spot->Position());
    if (engine::physics::ConfigurableJoint* joint = playerLeftHandJoint.Get()) joint->SetConnectedBody(nullptr);
}

} // namespace lurch::game::rivals
