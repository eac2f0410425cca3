#include "game/entities/systems/HasKnockbackStateWeightsSystem.h"

#include "engine/core/Time.h"
#include "game/entities/systems/AnimatorLayers.h"
#include "game/entities/systems/WeightSteps.h"

namespace lurch::game::entities::systems {

void HasKnockbackStateWeightsSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, AnimatorWeights, KnockbackState>>();
}

void HasKnockbackStateWeightsSystem::Run() {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter->Walk()) {
        engine::animation::Animator* animator = filter->Get1(i).animator.Get();
        AnimatorWeights& w = filter->Get2(i);
        const KnockbackState& knockback = filter->Get3(i);
        if (!knockback.playerWasInRunState) {
            Lower(w.RunBackLeftLayerWeight, w.DecreaseRunBackLeftLayerWeightMultiplier, dt);
            Lower(w.RunBackRightLayerWeight, w.DecreaseRunBackRightLayerWeightMultiplier, dt);
            Raise(w.WalkBackLayerWeight, w.IncreaseWalkBackLayerWeightMultiplier, dt);
        } else if (knockback.direction == 0) {
            Raise(w.RunBackLeftLayerWeight, w.IncreaseRunBackLeftLayerWeightMultiplier, dt);
            Lower(w.RunBackRightLayerWeight, w.DecreaseRunBackRightLayerWeightMultiplier, dt);
            Lower(w.WalkBackLayerWeight, w.DecreaseWalkBackLayerWeightMultiplier, dt);
        } else if (knockback.direction == 1) {
            Lower(w.RunBackLeftLayerWeight, w.DecreaseRunBackLeftLayerWeightMultiplier, dt);
            Raise(w.RunBackRightLayerWeight, w.IncreaseRunBackRightLayerWeightMultiplier, dt);
            Lower(w.WalkBackLayerWeight, w.DecreaseWalkBackLayerWeightMultiplier, dt);
        }
        WriteLayer(animator, w.RunBackLeftLayerIndex, w.RunBackLeftLayerWeight);
        WriteLayer(animator, w.RunBackRightLayerIndex, w.RunBackRightLayerWeight);
        WriteLayer(animator, w.WalkBackLayerIndex, w.WalkBackLayerWeight);
    }
}

} // namespace lurch::game::entities::systems
