/*
 * Fades out the stagger layers of characters that have CanKnockback but no KnockbackState, taking
 * over from HasKnockbackStateWeightsSystem when the state is removed.
 */
#include "game/entities/systems/NoHasKnockbackStateWeightsSystem.h"

#include "engine/core/Time.h"
#include "game/entities/systems/AnimatorLayers.h"
#include "game/entities/systems/WeightSteps.h"

namespace lurch::game::entities::systems {

void NoHasKnockbackStateWeightsSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, AnimatorWeights, CanKnockback>, Exc<KnockbackState>>();
}

void NoHasKnockbackStateWeightsSystem::Run() {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter->Walk()) {
        engine::animation::Animator* animator = filter->Get1(i).animator.Get();
        AnimatorWeights& w = filter->Get2(i);
        // These are the same steps as LowerKnockbackLayers in LayerWeights.h, spelled out here, so
        // a change to that function does not reach this system. All three fall because the removed
        // state no longer tells which one had risen.
        Lower(w.RunBackLeftLayerWeight, w.DecreaseRunBackLeftLayerWeightMultiplier, dt);
        Lower(w.RunBackRightLayerWeight, w.DecreaseRunBackRightLayerWeightMultiplier, dt);
        Lower(w.WalkBackLayerWeight, w.DecreaseWalkBackLayerWeightMultiplier, dt);
        WriteLayer(animator, w.RunBackLeftLayerIndex, w.RunBackLeftLayerWeight);
        WriteLayer(animator, w.RunBackRightLayerIndex, w.RunBackRightLayerWeight);
        WriteLayer(animator, w.WalkBackLayerIndex, w.WalkBackLayerWeight);
    }
}

} // namespace lurch::game::entities::systems
