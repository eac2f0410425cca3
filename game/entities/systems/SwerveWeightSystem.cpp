/*
 * Joins the swerve clocks, their drawn times and sides, and passes the result to StepSwerveLayers.
 */
#include "game/entities/systems/SwerveWeightSystem.h"

#include "engine/core/Time.h"
#include "game/entities/systems/LayerWeights.h"

namespace lurch::game::entities::systems {

void SwerveWeightSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<Swerve, AnimatorWeights, CharacterAnimatorComponent>>();
}

void SwerveWeightSystem::Run() {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter->Walk()) {
        const Swerve& swerve = filter->Get1(i);
        // With a walkTime of 3, a walkTimer of exactly 3 does not swerve yet, while 3.1 does; the
        // run pair is compared the same way.
        StepSwerveLayers(filter->Get2(i), filter->Get3(i).animator.Get(), swerve.walkTimer > swerve.walkTime,
                         swerve.walkDirection, swerve.runTimer > swerve.runTime, swerve.runDirection, dt);
    }
}

} // namespace lurch::game::entities::systems
