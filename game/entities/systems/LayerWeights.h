#pragma once
// The layer-weight rules of a drunk character, shared by the weight systems (on an entity's
// record) and the character body (on its own): which weights rise and which fall in each case,
// and which layers are written afterwards. The animator may be null: the record still changes.
#include "engine/animation/Animator.h"
#include "game/entities/components/AnimatorWeights.h"
#include "game/entities/systems/AnimatorLayers.h"
#include "game/entities/systems/WeightSteps.h"

namespace lurch::game::entities::systems {

// Standing: Idle rises, Walk and Run fall.
inline void StepIdleStateLayers(Lurchway::Components::AnimatorWeights& w, engine::animation::Animator* animator,
                                float dt) {
    Raise(w.IdleStateWeight, w.IncreaseIdleStateWeightMultiplier, dt);
    Lower(w.WalkStateWeight, w.DecreaseWalkStateWeightMultiplier, dt);
    Lower(w.RunStateWeight, w.DecreaseRunStateWeightMultiplier, dt);
    WriteLayer(animator, w.IdleLayerIndex, w.IdleStateWeight);
    WriteLayer(animator, w.WalkLayerIndex, w.WalkStateWeight);
    WriteLayer(animator, w.RunLayerIndex, w.RunStateWeight);
}

// Walking: Walk rises over Idle, which keeps its weight underneath; Run falls.
inline void StepWalkStateLayers(Lurchway::Components::AnimatorWeights& w, engine::animation::Animator* animator,
                                float dt) {
    Raise(w.WalkStateWeight, w.IncreaseWalkStateWeightMultiplier, dt);
    Lower(w.RunStateWeight, w.DecreaseRunStateWeightMultiplier, dt);
    WriteLayer(animator, w.WalkLayerIndex, w.WalkStateWeight);
    WriteLayer(animator, w.RunLayerIndex, w.RunStateWeight);
}

// Running: only Run rises; the lower layers keep their weights underneath it.
inline void StepRunStateLayers(Lurchway::Components::AnimatorWeights& w, engine::animation::Animator* animator,
                               float dt) {
    Raise(w.RunStateWeight, w.IncreaseRunStateWeightMultiplier, dt);
    WriteLayer(animator, w.RunLayerIndex, w.RunStateWeight);
}

inline void WriteKnockbackLayers(const Lurchway::Components::AnimatorWeights& w, engine::animation::Animator* animator) {
    WriteLayer(animator, w.RunBackLeftLayerIndex, w.RunBackLeftLayerWeight);
    WriteLayer(animator, w.RunBackRightLayerIndex, w.RunBackRightLayerWeight);
    WriteLayer(animator, w.WalkBackLayerIndex, w.WalkBackLayerWeight);
}

// While a knock-back runs: a walker staggers back; a runner reels back to the side of
// `direction` (0 left, 1 right; any other value leaves the weights as they are).
inline void StepKnockbackLayers(Lurchway::Components::AnimatorWeights& w, engine::animation::Animator* animator,
                                bool wasRunning, int direction, float dt) {
    if (!wasRunning) {
        Lower(w.RunBackLeftLayerWeight, w.DecreaseRunBackLeftLayerWeightMultiplier, dt);
        Lower(w.RunBackRightLayerWeight, w.DecreaseRunBackRightLayerWeightMultiplier, dt);
        Raise(w.WalkBackLayerWeight, w.IncreaseWalkBackLayerWeightMultiplier, dt);
    } else if (direction == 0) {
        Raise(w.RunBackLeftLayerWeight, w.IncreaseRunBackLeftLayerWeightMultiplier, dt);
        Lower(w.RunBackRightLayerWeight, w.DecreaseRunBackRightLayerWeightMultiplier, dt);
        Lower(w.WalkBackLayerWeight, w.DecreaseWalkBackLayerWeightMultiplier, dt);
    } else if (direction == 1) {
        Lower(w.RunBackLeftLayerWeight, w.DecreaseRunBackLeftLayerWeightMultiplier, dt);
        Raise(w.RunBackRightLayerWeight, w.IncreaseRunBackRightLayerWeightMultiplier, dt);
        Lower(w.WalkBackLayerWeight, w.DecreaseWalkBackLayerWeightMultiplier, dt);
    }
    WriteKnockbackLayers(w, animator);
}

// No knock-back: all three stagger layers fall.
inline void LowerKnockbackLayers(Lurchway::Components::AnimatorWeights& w, engine::animation::Animator* animator,
                                 float dt) {
    Lower(w.RunBackLeftLayerWeight, w.DecreaseRunBackLeftLayerWeightMultiplier, dt);
    Lower(w.RunBackRightLayerWeight, w.DecreaseRunBackRightLayerWeightMultiplier, dt);
    Lower(w.WalkBackLayerWeight, w.DecreaseWalkBackLayerWeightMultiplier, dt);
    WriteKnockbackLayers(w, animator);
}

// While a swerve runs, its side's layer rises and the other falls; otherwise both fall.
inline void SteerTurnLayers(bool swerving, int side, float& left, float& right, float raiseLeft, float raiseRight,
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

// The walk pair, then the run pair, then the four turn layers written.
inline void StepSwerveLayers(Lurchway::Components::AnimatorWeights& w, engine::animation::Animator* animator,
                             bool walkSwerving, int walkDirection, bool runSwerving, int runDirection, float dt) {
    SteerTurnLayers(walkSwerving, walkDirection, w.WalkTurnLeftLayerWeight, w.WalkTurnRightLayerWeight,
                    w.IncreaseWalkTurnLeftLayerWeightMultiplier, w.IncreaseWalkTurnRightLayerWeightMultiplier,
                    w.DecreaseWalkTurnLeftLayerWeightMultiplier, w.DecreaseWalkTurnRightLayerWeightMultiplier, dt);
    SteerTurnLayers(runSwerving, runDirection, w.RunTurnLeftLayerWeight, w.RunTurnRightLayerWeight,
                    w.IncreaseRunTurnLeftLayerWeightMultiplier, w.IncreaseRunTurnRightLayerWeightMultiplier,
                    w.DecreaseRunTurnLeftLayerWeightMultiplier, w.DecreaseRunTurnRightLayerWeightMultiplier, dt);
    WriteLayer(animator, w.WalkTurnLeftLayerIndex, w.WalkTurnLeftLayerWeight);
    WriteLayer(animator, w.WalkTurnRightLayerIndex, w.WalkTurnRightLayerWeight);
    WriteLayer(animator, w.RunTurnLeftLayerIndex, w.RunTurnLeftLayerWeight);
    WriteLayer(animator, w.RunTurnRightLayerIndex, w.RunTurnRightLayerWeight);
}

} // namespace lurch::game::entities::systems
