/*
 * Lists the fields of AnimatorWeights for reflection, each as a name paired with a pointer to its
 * member. The chain covers the layer indices, the current weights and the rates, so running state
 * is visible beside the settings. It follows the declaration order of the struct, and has to be
 * extended by hand when a member is added there. Comparison does not pass through here: the
 * defaulted operator== works on the members themselves.
 */
#include "game/entities/components/AnimatorWeights.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

// A free function rather than a member, which leaves AnimatorWeights a plain aggregate with no
// base class or macro. It sits in the struct's own namespace, where argument-dependent lookup can
// find it through the builder's template argument.
void Describe(lurch::engine::core::TypeBuilder<AnimatorWeights>& type) {
    // After the ten indices come three blocks, each ordered as weights, increase rates, decrease
    // rates: idle, walk and run (3 x 3 = 9), the back layers (3 x 3 = 9) and the turn layers (4 x
    // 3 = 12), which gives the thirty floats. The string and the member pointer are tied only by
    // hand: two float members swapped by mistake would still compile, and each value would then
    // appear under the other's name.
    type.Field("IdleLayerIndex", &AnimatorWeights::IdleLayerIndex)
        .Field("WalkLayerIndex", &AnimatorWeights::WalkLayerIndex)
        .Field("RunLayerIndex", &AnimatorWeights::RunLayerIndex)
        .Field("WalkBackLayerIndex", &AnimatorWeights::WalkBackLayerIndex)
        .Field("RunBackLeftLayerIndex", &AnimatorWeights::RunBackLeftLayerIndex)
        .Field("RunBackRightLayerIndex", &AnimatorWeights::RunBackRightLayerIndex)
        .Field("WalkTurnLeftLayerIndex", &AnimatorWeights::WalkTurnLeftLayerIndex)
        .Field("WalkTurnRightLayerIndex", &AnimatorWeights::WalkTurnRightLayerIndex)
        .Field("RunTurnLeftLayerIndex", &AnimatorWeights::RunTurnLeftLayerIndex)
        .Field("RunTurnRightLayerIndex", &AnimatorWeights::RunTurnRightLayerIndex)
        .Field("IdleStateWeight", &AnimatorWeights::IdleStateWeight)
        .Field("WalkStateWeight", &AnimatorWeights::WalkStateWeight)
        .Field("RunStateWeight", &AnimatorWeights::RunStateWeight)
        .Field("IncreaseIdleStateWeightMultiplier", &AnimatorWeights::IncreaseIdleStateWeightMultiplier)
        .Field("IncreaseWalkStateWeightMultiplier", &AnimatorWeights::IncreaseWalkStateWeightMultiplier)
        .Field("IncreaseRunStateWeightMultiplier", &AnimatorWeights::IncreaseRunStateWeightMultiplier)
        .Field("DecreaseIdleStateWeightMultiplier", &AnimatorWeights::DecreaseIdleStateWeightMultiplier)
        .Field("DecreaseWalkStateWeightMultiplier", &AnimatorWeights::DecreaseWalkStateWeightMultiplier)
        .Field("DecreaseRunStateWeightMultiplier", &AnimatorWeights::DecreaseRunStateWeightMultiplier)
        .Field("WalkBackLayerWeight", &AnimatorWeights::WalkBackLayerWeight)
        .Field("RunBackLeftLayerWeight", &AnimatorWeights::RunBackLeftLayerWeight)
        .Field("RunBackRightLayerWeight", &AnimatorWeights::RunBackRightLayerWeight)
        .Field("IncreaseWalkBackLayerWeightMultiplier", &AnimatorWeights::IncreaseWalkBackLayerWeightMultiplier)
        .Field("IncreaseRunBackLeftLayerWeightMultiplier", &AnimatorWeights::IncreaseRunBackLeftLayerWeightMultiplier)
        .Field("IncreaseRunBackRightLayerWeightMultiplier", &AnimatorWeights::IncreaseRunBackRightLayerWeightMultiplier)
        .Field("DecreaseWalkBackLayerWeightMultiplier", &AnimatorWeights::DecreaseWalkBackLayerWeightMultiplier)
        .Field("DecreaseRunBackLeftLayerWeightMultiplier", &AnimatorWeights::DecreaseRunBackLeftLayerWeightMultiplier)
        .Field("DecreaseRunBackRightLayerWeightMultiplier", &AnimatorWeights::DecreaseRunBackRightLayerWeightMultiplier)
        .Field("WalkTurnLeftLayerWeight", &AnimatorWeights::WalkTurnLeftLayerWeight)
        .Field("WalkTurnRightLayerWeight", &AnimatorWeights::WalkTurnRightLayerWeight)
        .Field("RunTurnLeftLayerWeight", &AnimatorWeights::RunTurnLeftLayerWeight)
        .Field("RunTurnRightLayerWeight", &AnimatorWeights::RunTurnRightLayerWeight)
        .Field("IncreaseWalkTurnLeftLayerWeightMultiplier", &AnimatorWeights::IncreaseWalkTurnLeftLayerWeightMultiplier)
        .Field("IncreaseWalkTurnRightLayerWeightMultiplier", &AnimatorWeights::IncreaseWalkTurnRightLayerWeightMultiplier)
        .Field("IncreaseRunTurnLeftLayerWeightMultiplier", &AnimatorWeights::IncreaseRunTurnLeftLayerWeightMultiplier)
        .Field("IncreaseRunTurnRightLayerWeightMultiplier", &AnimatorWeights::IncreaseRunTurnRightLayerWeightMultiplier)
        .Field("DecreaseWalkTurnLeftLayerWeightMultiplier", &AnimatorWeights::DecreaseWalkTurnLeftLayerWeightMultiplier)
        .Field("DecreaseWalkTurnRightLayerWeightMultiplier", &AnimatorWeights::DecreaseWalkTurnRightLayerWeightMultiplier)
        .Field("DecreaseRunTurnLeftLayerWeightMultiplier", &AnimatorWeights::DecreaseRunTurnLeftLayerWeightMultiplier)
        .Field("DecreaseRunTurnRightLayerWeightMultiplier", &AnimatorWeights::DecreaseRunTurnRightLayerWeightMultiplier);
}

} // namespace Lurchway::Components
