/*
 * Blends characters in WalkState towards the Walk layer through the shared layer rules.
 */
#include "game/entities/systems/PlayerAnimatorWalkWeightSystem.h"

#include "engine/core/Time.h"
#include "game/entities/systems/LayerWeights.h"

namespace lurch::game::entities::systems {

void PlayerAnimatorWalkWeightSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, AnimatorWeights, WalkState>>();
}

void PlayerAnimatorWalkWeightSystem::Run() {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter->Walk()) {
        engine::animation::Animator* animator = filter->Get1(i).animator.Get();
        // Idle is not lowered here; it falls neither in Walk nor in Run. The weight record still
        // advances when the animator is null.
        StepWalkStateLayers(filter->Get2(i), animator, dt);
    }
}

} // namespace lurch::game::entities::systems
