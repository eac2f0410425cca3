/*
 * Chases the nearest living runner by turning a model towards him each frame and switching the run
 * animation. Start() lists the runners in three vectors that share one index; Update() first
 * refreshes the grace clocks, then picks a target, then sets the touch collider, the animation and
 * the facing from that pick. LateUpdate() puts the model back on the navigation mesh at the end of
 * the frame.
 */
#include "game/hazards/Policeman.h"

#include <algorithm>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/puppet/Puppet.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::hazards {

using character::Player;

void Policeman::Describe(engine::core::TypeBuilder<Policeman>& t) {
    t.Field<engine::core::Ref<engine::core::Transform>>("model", &Policeman::model)
        .Field("animator", &Policeman::animator)
        .Field<float>("DistanceToTargetThreshold", &Policeman::DistanceToTargetThreshold);
    DescribePathFields(t);
    t.Field("respawnGraceTime", &Policeman::respawnGraceTime).Field("touch", &Policeman::touch);
}

namespace {

// A runner without a puppet counts as alive, so he can be chased.
bool Alive(const Player& runner) {
    const engine::puppet::Puppet* body = runner.puppet.Get();
    return !body || body->IsAlive();
}

} // namespace

void Policeman::Start() {
    if (engine::animation::Animator* a = animator.Get()) a->SetFloat(SPEED, tuning::RemoteSettingsValues::BARRIERS_14_SPEED);
    if (!touch && model) touch = model->GetSceneObject().GetComponent<engine::physics::Collider>();
    targets.clear();
    wasAlive.clear();
    graceLeft.clear();
    for (Player* runner : GetRuntime().FindObjectsOfType<Player>()) {
        targets.emplace_back(runner);
        wasAlive.push_back(Alive(*runner));
        graceLeft.push_back(0);
    }
}

// A change from down to alive starts the clock, otherwise it runs down to 0: with 4 s and frames
// of 0.5 s it reads 4, 3.5, 3 and so on. Entries added by the resize start as alive, so they get
// no grace.
void Policeman::WatchRespawns(float dt) {
    wasAlive.resize(targets.size(), true);
    graceLeft.resize(targets.size(), 0);
    for (size_t i = 0; i < targets.size(); ++i) {
        const Player* runner = targets[i].Get();
        const bool alive = runner && Alive(*runner);
        graceLeft[i] = alive && !wasAlive[i] ? respawnGraceTime : std::max(0.0f, graceLeft[i] - dt);
        wasAlive[i] = alive;
    }
}

Player* Policeman::FindNearestTarget() const {
    if (!model) return nullptr;
    Player* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < targets.size(); ++i) {
        Player* runner = targets[i].Get();
        if (!runner || !runner->playerModel || !Alive(*runner)) continue;
        if (i < graceLeft.size() && graceLeft[i] > 0) continue;
        const float d = glm::distance(runner->playerModel->Position(), model->Position());
        if (d < nearestDistance) {
            nearest = runner;
            nearestDistance = d;
        }
    }
    return nearest;
}

void Policeman::MoveController() {
    if (!nearestTarget) return;
    PathWalker::MoveController();
}

void Policeman::Update() {
    WatchRespawns(engine::core::Time::DeltaTime());
    // Must follow WatchRespawns(): a runner who got up this frame would otherwise be picked before
    // his clock is set.
    nearestTarget = FindNearestTarget();
    engine::animation::Animator* a = animator.Get();
    Player* runner = nearestTarget.Get();
    // Standing, he catches nobody: whoever is left is in his fair moment, or down already.
    if (engine::physics::Collider* catching = touch.Get(); catching && catching->Enabled() != (runner != nullptr))
        catching->SetEnabled(runner != nullptr);
    if (!runner) {
        if (a) a->SetBool(RUN, false);
        return;
    }
    // A target is returned only when `model` and his `playerModel` exist, so neither is tested
    // again here.
    const engine::core::Vec3 chased = runner->playerModel->Position();
    if (a) a->SetBool(RUN, glm::distance(model->Position(), chased) > DistanceToTargetThreshold);
    SteerTowards(chased);
    DrawDebugPath();
}

void Policeman::LateUpdate() {
    if (model && SampleNavMesh(model->Position())) model->SetPosition(navHit.position);
}

} // namespace lurch::game::hazards
