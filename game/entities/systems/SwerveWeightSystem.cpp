#include "game/entities/systems/SwerveWeightSystem.h"

#include "engine/core/Time.h"
#include "game/entities/systems/AnimatorLayers.h"
#include "game/entities/systems/WeightSteps.h"

namespace lurch::game::entities::systems {

namespace {

// While the swerve runs, the side's layer rises and the other falls; otherwise both fall.
void SteerTurnLayers(bool swerving, int side, float& left, float& right, float raiseLeft, float raiseRight,
                     float lowerLeft, float lowerRight, float dt) {
    if (swerving && side != 0) {
        Raise(right, raiseRight, dt);
        Lower(left, lowerLeft, dt);
    } else if (swerving) {
        Raise(left, raiseLeft, dt);
        Lower(right, lowerRight, dt);
    } else {
        Lower(right, lowerRight, dt);
        Lower(left, lowerLeft, dt);
    }
}

} // namespace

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
        SteerTurnLayers(swerve.walkTimer > swerve.walkTime, swerve.walkDirection, w.WalkTurnLeftLayerWeight,
                        w.WalkTurnRightLayerWeight, w.IncreaseWalkTurnLeftLayerWeightMultiplier,
                        w.IncreaseWalkTurnRightLayerWeightMultiplier, w.DecreaseWalkTurnLeftLayerWeightMultiplier,
                        w.DecreaseWalkTurnRightLayerWeightMultiplier, dt);
        SteerTurnLayers(swerve.runTimer > swerve.runTime, swerve.runDirection, w.RunTurnLeftLayerWeight,
                        w.RunTurnRightLayerWeight, w.IncreaseRunTurnLeftLayerWeightMultiplier,
                        w.IncreaseRunTurnRightLayerWeightMultiplier, w.DecreaseRunTurnLeftLayerWeightMultiplier,
                        w.DecreaseRunTurnRightLayerWeightMultiplier, dt);
        WriteLayer(animator, w.WalkTurnLeftLayerIndex, w.WalkTurnLeftLayerWeight);
        WriteLayer(animator, w.WalkTurnRightLayerIndex, w.WalkTurnRightLayerWeight);
        WriteLayer(animator, w.RunTurnLeftLayerIndex, w.RunTurnLeftLayerWeight);
        WriteLayer(animator, w.RunTurnRightLayerIndex, w.RunTurnRightLayerWeight);
    }
}

} // namespace lurch::game::entities::systems
