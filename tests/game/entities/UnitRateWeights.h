#pragma once
// Animator weights for character tests: the humanoid layer order (indices 1 to 10: Idle, Walk,
// Run, WalkBack, RunBackLeft, RunBackRight, WalkTurnLeft/Right, RunTurnLeft/Right), every weight
// at 0 and every rate 1 per second, so a clock of whole frames gives exact weights.
#include "game/entities/components/AnimatorWeights.h"

namespace lurch::game::testing {

inline Lurchway::Components::AnimatorWeights UnitRateWeights() {
    Lurchway::Components::AnimatorWeights w;
    int layer = 0;
    for (int* index : {&w.IdleLayerIndex, &w.WalkLayerIndex, &w.RunLayerIndex, &w.WalkBackLayerIndex,
                       &w.RunBackLeftLayerIndex, &w.RunBackRightLayerIndex, &w.WalkTurnLeftLayerIndex,
                       &w.WalkTurnRightLayerIndex, &w.RunTurnLeftLayerIndex, &w.RunTurnRightLayerIndex})
        *index = ++layer;
    for (float* rate : {&w.IncreaseIdleStateWeightMultiplier, &w.IncreaseWalkStateWeightMultiplier,
                        &w.IncreaseRunStateWeightMultiplier, &w.DecreaseIdleStateWeightMultiplier,
                        &w.DecreaseWalkStateWeightMultiplier, &w.DecreaseRunStateWeightMultiplier,
                        &w.IncreaseWalkBackLayerWeightMultiplier, &w.IncreaseRunBackLeftLayerWeightMultiplier,
                        &w.IncreaseRunBackRightLayerWeightMultiplier, &w.DecreaseWalkBackLayerWeightMultiplier,
                        &w.DecreaseRunBackLeftLayerWeightMultiplier, &w.DecreaseRunBackRightLayerWeightMultiplier,
                        &w.IncreaseWalkTurnLeftLayerWeightMultiplier, &w.IncreaseWalkTurnRightLayerWeightMultiplier,
                        &w.IncreaseRunTurnLeftLayerWeightMultiplier, &w.IncreaseRunTurnRightLayerWeightMultiplier,
                        &w.DecreaseWalkTurnLeftLayerWeightMultiplier, &w.DecreaseWalkTurnRightLayerWeightMultiplier,
                        &w.DecreaseRunTurnLeftLayerWeightMultiplier, &w.DecreaseRunTurnRightLayerWeightMultiplier})
        *rate = 1;
    return w;
}

} // namespace lurch::game::testing
