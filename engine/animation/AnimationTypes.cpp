/*
 * Registers the two component types and fills the two global asset libraries with builder
 * functions under fixed names. Nothing is returned; other code reaches the results through the
 * registry and the libraries.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AssetLibrary.h"
#include "engine/animation/ChickenRig.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/CyclistRig.h"
#include "engine/animation/HumanoidController.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/PolicemanRig.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::animation {

void RegisterAnimationTypes() {
    auto& registry = core::TypeRegistry::Global();
    registry.Register<Animator>();
    registry.Register<ClipPlayer>();

    // Registering again keeps what was built: the assets are the same.
    auto& skeletons = AssetLibrary<Skeleton>::Global();
    // Hands over the builder's address, not a finished skeleton. The check is made per name, so an
    // entry that is already there stays, whoever added it, and the missing ones are still filled
    // in.
    if (!skeletons.Has("humanoid")) skeletons.Add("humanoid", &HumanoidSkeleton::Build);
    if (!skeletons.Has("cyclist")) skeletons.Add("cyclist", &HumanoidSkeleton::BuildRider);
    if (!skeletons.Has("chicken")) skeletons.Add("chicken", &ChickenRig::BuildSkeleton);

    auto& controllers = AssetLibrary<AnimatorController>::Global();
    if (!controllers.Has("humanoid")) controllers.Add("humanoid", &HumanoidController::Build);
    if (!controllers.Has("policeman")) controllers.Add("policeman", &PolicemanRig::Controller);
    if (!controllers.Has("chicken")) controllers.Add("chicken", &ChickenRig::Controller);
    if (!controllers.Has("cyclist")) controllers.Add("cyclist", &CyclistRig::Controller);
}

} // namespace lurch::engine::animation
