/*
 * Blends characters in IdleState towards the Idle layer, a step per frame.
 */
#include "game/entities/systems/PlayerAnimatorIdleWeightSystem.h"

#include "engine/core/Time.h"
#include "game/entities/systems/AnimatorLayers.h"
#include "game/entities/systems/WeightSteps.h"

namespace lurch::game::entities::systems {

void PlayerAnimatorIdleWeightSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, AnimatorWeights, IdleState>>();
}

void PlayerAnimatorIdleWeightSystem::Run() {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter->Walk()) {
        engine::animation::Animator* animator = filter->Get1(i).animator.Get();
        AnimatorWeights& w = filter->Get2(i);
        // StepIdleStateLayers in LayerWeights.h holds the same rule for other callers, so a change
        // to one has to be made in both. Each weight has its own multiplier, so the rise and the
        // falls need not finish together.
        Raise(w.IdleStateWeight, w.IncreaseIdleStateWeightMultiplier, dt);
        Lower(w.WalkStateWeight, w.DecreaseWalkStateWeightMultiplier, dt);
        Lower(w.RunStateWeight, w.DecreaseRunStateWeightMultiplier, dt);
        // Written after the steps, so the animator gets this frame's weights and not the last
        // one's.
        WriteLayer(animator, w.IdleLayerIndex, w.IdleStateWeight);
        WriteLayer(animator, w.WalkLayerIndex, w.WalkStateWeight);
        WriteLayer(animator, w.RunLayerIndex, w.RunStateWeight);
    }
}

} // namespace lurch::game::entities::systems
