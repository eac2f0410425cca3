/*
 * Turns a touch on a lethal object or finish line into the end of a runner's race. Both contact
 * callbacks lead to KillOrFinish, which climbs from the touched body part to the root, finds the
 * Player there and then takes either the human branch or the bot branch. The runner's killed flag
 * guards the entry, so later contacts of the same body change nothing. In both branches the shove
 * comes first, then Kill(), then the report to the race controller or the bot's driver.
 */
#include "game/hazards/KillPlayerCollider.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"
#include "game/race/TimeManager.h"
#include "game/replay/HazardRoster.h"
#include "game/rivals/Bot.h"

namespace lurch::game::hazards {

using character::Player;
using engine::core::Ref;
using engine::core::Vec3;
using engine::puppet::MuscleCollisionBroadcaster;

namespace {

// Compares by address, so a runner already in the list is not entered a second time.
void AddOnce(std::vector<Ref<Player>>& list, Player& runner) {
    if (std::find(list.begin(), list.end(), &runner) == list.end()) list.emplace_back(&runner);
}

// Null when the runner has no hips object or the hips carry no broadcaster. Callers take that as
// "no shove", and the runner is still killed.
MuscleCollisionBroadcaster* HipsBroadcaster(const Player& runner) {
    engine::core::SceneObject* hips = runner.hips.Get();
    return hips ? hips->GetComponent<MuscleCollisionBroadcaster>() : nullptr;
}

} // namespace

void KillPlayerCollider::Describe(engine::core::TypeBuilder<KillPlayerCollider>& type) {
    type.Field("isFinish", &KillPlayerCollider::isFinish)
        .Field("setTimeScaleAfterCollide", &KillPlayerCollider::setTimeScaleAfterCollide)
        .Field("timeScale", &KillPlayerCollider::timeScale)
        .Field("impulse", &KillPlayerCollider::impulse)
        .Field("impulseUnpin", &KillPlayerCollider::impulseUnpin)
        .Field("impulseForce", &KillPlayerCollider::impulseForce)
        .Field("impulseOffset", &KillPlayerCollider::impulseOffset)
        .Field("finishSound", &KillPlayerCollider::finishSound);
}

// Finish lines stay out of the roster.
void KillPlayerCollider::Awake() {
    if (!isFinish) replay::HazardRoster::Add(GetTransform());
}

void KillPlayerCollider::OnCollisionEnter(const engine::core::Collision& collision) {
    if (collision.sceneObject) KillOrFinish(*collision.sceneObject, false);
}

void KillPlayerCollider::OnTriggerEnter(engine::core::Component& otherCollider) {
    // The name is tested on the collider's own object, not on the root, because the chest is one
    // part of the ragdoll below it.
    if (otherCollider.GetSceneObject().Name() != engine::puppet::HumanoidRig::CHEST) return;
    KillOrFinish(otherCollider.GetSceneObject(), true);
}

void KillPlayerCollider::KillOrFinish(engine::core::SceneObject& touching, bool trigger) {
    Player* runner = touching.GetTransform().Root().GetSceneObject().GetComponent<Player>();
    if (!runner || runner->killed) return;
    race::GameManager* race = race::GameManager::Instance();
    // Set before Kill() runs, so the culprit is already known by then. A finish line leaves the
    // field as it was.
    if (!isFinish) runner->hitBy = &GetSceneObject();

    if (runner->isPlayer) {
        if (setTimeScaleAfterCollide) race::TimeManager::SetTimeScale(timeScale);
        if (MuscleCollisionBroadcaster* hipsMuscle = HipsBroadcaster(*runner); hipsMuscle && impulse) {
            // The running speed is cleared from every body first, so that the shove alone decides
            // how the ragdoll flies.
            for (const Ref<engine::physics::Rigidbody>& body : runner->rigidbodies)
                if (body) body->SetVelocity(Vec3(0.0f));
            // Not normalised: the further the hips are from the push point, the harder the shove.
            const Vec3 hips = runner->hips->GetTransform().Position();
            // With the hips at (2, 1, 0), this object at the origin and no offset, the direction
            // is (2, 1, 0), and a force of 10000 makes the hit (20000, 10000, 0).
            impulseDirection = hips - (GetTransform().Position() + impulseOffset);
            engine::core::Log::Debug("IMPULSE");
            hipsMuscle->Hit(impulseUnpin, impulseDirection * impulseForce, hips);
        }
        runner->Kill();
        if (isFinish) {
            if (race) {
                // The runner is in the list before PlayerFinished() is called. The knock-out below
                // goes the other way round: PlayerKilled() runs while the list does not hold the
                // runner yet.
                AddOnce(race->finishedPlayers, *runner);
                race->PlayerFinished();
            }
            // Outside the controller check, so the sound plays in a scene without a race as well.
            if (engine::audio::AudioSource* sound = finishSound.Get()) sound->Play();
            return;
        }
        if (race) {
            race->PlayerKilled();
            AddOnce(race->knockedOutPlayers, *runner);
        }
        return;
    }

    // A Player that is neither human nor bot is left standing.
    if (!runner->isBot) return;
    // A solid hazard only knocks a bot down; a trigger throws it up, whatever side it came from.
    if (MuscleCollisionBroadcaster* hipsMuscle = HipsBroadcaster(*runner); trigger && hipsMuscle && impulse) {
        engine::core::Log::Debug("IMPULSE");
        hipsMuscle->Hit(impulseUnpin, Vec3(0, 1, 0) * impulseForce, runner->hips->GetTransform().Position());
    }
    runner->Kill();
    // A bot root without its driver is knocked out all the same, but not counted.
    rivals::Bot* bot = runner->GetSceneObject().GetComponent<rivals::Bot>();
    if (!bot) return;
    if (isFinish)
        bot->Finished();
    else
        bot->botKilled = true;
    // The driver has been told by now, so a bot's race ends even without a controller; only the
    // list entry is skipped.
    if (race) AddOnce(isFinish ? race->finishedPlayers : race->knockedOutPlayers, *runner);
}

} // namespace lurch::game::hazards
