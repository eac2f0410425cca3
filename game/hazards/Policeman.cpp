#include "game/hazards/Policeman.h"

#include <limits>

#include "engine/core/Runtime.h"
#include "engine/puppet/Puppet.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::hazards {

using character::Player;

void Policeman::Describe(engine::core::TypeBuilder<Policeman>& t) {
    t.Field<engine::core::Ref<engine::core::Transform>>("model", &Policeman::model)
        .Field("animator", &Policeman::animator)
        .Field<float>("DistanceToTargetThreshold", &Policeman::DistanceToTargetThreshold);
    DescribePathFields(t);
}

void Policeman::Start() {
    if (engine::animation::Animator* a = animator.Get()) a->SetFloat(SPEED, tuning::RemoteSettingsValues::BARRIERS_14_SPEED);
    targets.clear();
    for (Player* runner : GetRuntime().FindObjectsOfType<Player>()) targets.emplace_back(runner);
}

Player* Policeman::FindNearestTarget() const {
    if (!model) return nullptr;
    Player* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const auto& ref : targets) {
        Player* runner = ref.Get();
        if (!runner || !runner->playerModel) continue;
        if (const engine::puppet::Puppet* body = runner->puppet.Get(); body && !body->IsAlive()) continue;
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
    nearestTarget = FindNearestTarget();
    engine::animation::Animator* a = animator.Get();
    Player* runner = nearestTarget.Get();
    if (!runner) {
        if (a) a->SetBool(RUN, false);
        return;
    }
    const engine::core::Vec3 chased = runner->playerModel->Position();
    if (a) a->SetBool(RUN, glm::distance(model->Position(), chased) > DistanceToTargetThreshold);
    SteerTowards(chased);
    DrawDebugPath();
}

void Policeman::LateUpdate() {
    if (model && SampleNavMesh(model->Position())) model->SetPosition(navHit.position);
}

} // namespace lurch::game::hazards
