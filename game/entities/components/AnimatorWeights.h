#pragma once
// Animator layer indices, the current layer weights in [0, 1] and the rates (per second) at
// which they rise and fall. The character body keeps one of these too, so the field order is
// shared: ten layer indices, then thirty floats.
#include "engine/core/Codec.h"

namespace Lurchway::Components {

struct AnimatorWeights {
    int IdleLayerIndex = 0;
    int WalkLayerIndex = 0;
    int RunLayerIndex = 0;
    int WalkBackLayerIndex = 0;
    int RunBackLeftLayerIndex = 0;
    int RunBackRightLayerIndex = 0;
    int WalkTurnLeftLayerIndex = 0;
    int WalkTurnRightLayerIndex = 0;
    int RunTurnLeftLayerIndex = 0;
    int RunTurnRightLayerIndex = 0;

    float IdleStateWeight = 0;
    float WalkStateWeight = 0;
    float RunStateWeight = 0;
    float IncreaseIdleStateWeightMultiplier = 0;
    float IncreaseWalkStateWeightMultiplier = 0;
    float IncreaseRunStateWeightMultiplier = 0;
    float DecreaseIdleStateWeightMultiplier = 0; // the Idle layer never falls: not read
    float DecreaseWalkStateWeightMultiplier = 0;
    float DecreaseRunStateWeightMultiplier = 0;

    float WalkBackLayerWeight = 0;
    float RunBackLeftLayerWeight = 0;
    float RunBackRightLayerWeight = 0;
    float IncreaseWalkBackLayerWeightMultiplier = 0;
    float IncreaseRunBackLeftLayerWeightMultiplier = 0;
    float IncreaseRunBackRightLayerWeightMultiplier = 0;
    float DecreaseWalkBackLayerWeightMultiplier = 0;
    float DecreaseRunBackLeftLayerWeightMultiplier = 0;
    float DecreaseRunBackRightLayerWeightMultiplier = 0;

    float WalkTurnLeftLayerWeight = 0;
    float WalkTurnRightLayerWeight = 0;
    float RunTurnLeftLayerWeight = 0;
    float RunTurnRightLayerWeight = 0;
    float IncreaseWalkTurnLeftLayerWeightMultiplier = 0;
    float IncreaseWalkTurnRightLayerWeightMultiplier = 0;
    float IncreaseRunTurnLeftLayerWeightMultiplier = 0;
    float IncreaseRunTurnRightLayerWeightMultiplier = 0;
    float DecreaseWalkTurnLeftLayerWeightMultiplier = 0;
    float DecreaseWalkTurnRightLayerWeightMultiplier = 0;
    float DecreaseRunTurnLeftLayerWeightMultiplier = 0;
    float DecreaseRunTurnRightLayerWeightMultiplier = 0;

    bool operator==(const AnimatorWeights&) const = default;
};

void Describe(lurch::engine::core::TypeBuilder<AnimatorWeights>& type);

} // namespace Lurchway::Components
