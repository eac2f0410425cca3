/*
 * Moves the stagger layer weights of each character that has a KnockbackState.
 */
#include "game/entities/systems/HasKnockbackStateWeightsSystem.h"

#include "engine/core/Time.h"
#include "game/entities/systems/LayerWeights.h"

namespace lurch::game::entities::systems {

void HasKnockbackStateWeightsSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, AnimatorWeights, KnockbackState>>();
}

void HasKnockbackStateWeightsSystem::Run() {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter->Walk()) {
        engine::animation::Animator* animator = filter->Get1(i).animator.Get();
        const KnockbackState& knockback = filter->Get3(i);
        // The side matters only for a runner: direction 0 raises the run-back left layer and 1 the
        // right one, while a walker gets the walk-back layer whatever the direction. Weights are
        // stepped before they are written to the animator.
        StepKnockbackLayers(filter->Get2(i), animator, knockback.playerWasInRunState, knockback.direction, dt);
    }
}

} // namespace lurch::game::entities::systems
