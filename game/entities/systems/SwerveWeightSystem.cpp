#include "game/entities/systems/SwerveWeightSystem.h"

#include "engine/core/Time.h"
#include "game/entities/systems/AnimatorLayers.h"
#include "game/entities/systems/WeightSteps.h"

namespace lurch::game::entities::systems {

void SwerveWeightSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<Swerve, AnimatorWeights, CharacterAnimatorComponent>>();
}

void SwerveWeightSystem::Run() {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter->Walk()) {
        const Swerve& swerve = filter->Get1(i);
        AnimatorWeights& w = filter->Get2(i);
        engine::animation::Animator* animator = filter->Get3(i).animator.Get();
        if (swerve.walkTimer > swerve.walkTime) {
            if (swerve.walkDirection != 0) {
                Raise(w.WalkTurnRightLayerWeight, w.IncreaseWalkTurnRightLayerWeightMultiplier, dt);
                Lower(w.WalkTurnLeftLayerWeight, w.DecreaseWalkTurnLeftLayerWeightMultiplier, dt);
            } else {
                Raise(w.WalkTurnLeftLayerWeight, w.IncreaseWalkTurnLeftLayerWeightMultiplier, dt);
                Lower(w.WalkTurnRightLayerWeight, w.DecreaseWalkTurnRightLayerWeightMultiplier, dt);
            }
        } else {
            Lower(w.WalkTurnRightLayerWeight, w.DecreaseWalkTurnRightLayerWeightMultiplier, dt);
            Lower(w.WalkTurnLeftLayerWeight, w.DecreaseWalkTurnLeftLayerWeightMultiplier, dt);
        }
        if (swerve.runTimer > swerve.runTime) {
            if (swerve.runDirection != 0) {
                Raise(w.RunTurnRightLayerWeight, w.IncreaseRunTurnRightLayerWeightMultiplier, dt);
                Lower(w.RunTurnLeftLayerWeight, w.DecreaseRunTurnLeftLayerWeightMultiplier, dt);
            } else {
                Raise(w.RunTurnLeftLayerWeight, w.IncreaseRunTurnLeftLayerWeightMultiplier, dt);
                Lower(w.RunTurnRightLayerWeight, w.DecreaseRunTurnRightLayerWeightMultiplier, dt);
            }
        } else {
            Lower(w.RunTurnRightLayerWeight, w.DecreaseRunTurnRightLayerWeightMultiplier, dt);
            Lower(w.RunTurnLeftLayerWeight, w.DecreaseRunTurnLeftLayerWeightMultiplier, dt);
        }
        WriteLayer(animator, w.WalkTurnLeftLayerIndex, w.WalkTurnLeftLayerWeight);
        WriteLayer(animator, w.WalkTurnRightLayerIndex, w.WalkTurnRightLayerWeight);
        WriteLayer(animator, w.RunTurnLeftLayerIndex, w.RunTurnLeftLayerWeight);
        WriteLayer(animator, w.RunTurnRightLayerIndex, w.RunTurnRightLayerWeight);
    }
}

} // namespace lurch::game::entities::systems
