/*
 * Hands the character systems to SystemCatalog by type, from one function that holds no state of
 * its own. The systems never call each other; they meet through components on shared entities, so
 * one system's result is another's filter match or input. The stick writes its value, knock-back
 * state is aged and removed, and the animator weight systems turn the current state into layer
 * weights.
 */
#include "game/entities/systems/CharacterSystems.h"

#include "game/entities/SystemCatalog.h"
#include "game/entities/systems/ApplyKnockbackWhenRunSystem.h"
#include "game/entities/systems/ApplyKnockbackWhenWalkSystem.h"
#include "game/entities/systems/CharacterAnimatorRemoteSettingsSystem.h"
#include "game/entities/systems/CharacterAnimatorStartSystem.h"
#include "game/entities/systems/HasKnockbackStateWeightsSystem.h"
#include "game/entities/systems/JoystickBeginDragSystem.h"
#include "game/entities/systems/JoystickDragSystem.h"
#include "game/entities/systems/JoystickEndDragSystem.h"
#include "game/entities/systems/KillPlayerPuppetSystem.h"
#include "game/entities/systems/KnockbackDestroySystem.h"
#include "game/entities/systems/KnockbackLifetimeSystem.h"
#include "game/entities/systems/NoHasKnockbackStateWeightsSystem.h"
#include "game/entities/systems/PlayerAnimatorIdleWeightSystem.h"
#include "game/entities/systems/PlayerAnimatorRunWeightSystem.h"
#include "game/entities/systems/PlayerAnimatorWalkWeightSystem.h"
#include "game/entities/systems/PlayerEnterToIdleStateSystem.h"
#include "game/entities/systems/PlayerEnterToRunStateSystem.h"
#include "game/entities/systems/PlayerEnterToWalkStateSystem.h"
#include "game/entities/systems/PlayerRotateSystem.h"
#include "game/entities/systems/PlayerUpdateStateOnJoystickDragSystem.h"
#include "game/entities/systems/PlayerUpdateStateOnJoystickEndDragSystem.h"
#include "game/entities/systems/RespawnPlayerPuppetSystem.h"
#include "game/entities/systems/SwerveResetRunTimerSystem.h"
#include "game/entities/systems/SwerveResetWalkTimeSystem.h"
#include "game/entities/systems/SwerveResetWalkTimerSystem.h"
#include "game/entities/systems/SwerveRunSystem.h"
#include "game/entities/systems/SwerveSetRandomDirectionSystem.h"
#include "game/entities/systems/SwerveWalkSystem.h"
#include "game/entities/systems/SwerveWalkTimerSystem.h"
#include "game/entities/systems/SwerveWeightSystem.h"
#include "game/entities/systems/UpdateRandomIdleAnimatorPropertySystem.h"
#include "game/entities/systems/UpdateRandomWalkAnimatorPropertySystem.h"

namespace lurch::game::entities::systems {

void RegisterCharacterSystems() {
    // The catalogue puts each at its place in the run order, whatever the order here.
    SystemCatalog::Register<CharacterAnimatorStartSystem>();
    // Unlike the start system, this one does not wait for an update event or a Start component: it
    // applies the speeds every run. The start system acts only when both are present together.
    SystemCatalog::Register<CharacterAnimatorRemoteSettingsSystem>();
    // The three stick systems share one JoystickComponent. The begin system stores the start
    // position that the drag system measures from, and the end system sets the value back to zero.
    SystemCatalog::Register<JoystickBeginDragSystem>();
    SystemCatalog::Register<JoystickDragSystem>();
    SystemCatalog::Register<JoystickEndDragSystem>();
    SystemCatalog::Register<RespawnPlayerPuppetSystem>();
    SystemCatalog::Register<ApplyKnockbackWhenRunSystem>();
    SystemCatalog::Register<ApplyKnockbackWhenWalkSystem>();
    // These two work as a pair: the first adds frame time to the timer, the second removes the
    // state once the timer exceeds the lifetime. Without the first, a knock-back would not end by
    // age.
    SystemCatalog::Register<KnockbackLifetimeSystem>();
    SystemCatalog::Register<KnockbackDestroySystem>();
    // The filters of these two exclude each other through KnockbackState, so a character's stagger
    // layers are stepped by at most one of them in any given state.
    SystemCatalog::Register<HasKnockbackStateWeightsSystem>();
    SystemCatalog::Register<NoHasKnockbackStateWeightsSystem>();
    SystemCatalog::Register<PlayerUpdateStateOnJoystickDragSystem>();
    SystemCatalog::Register<PlayerUpdateStateOnJoystickEndDragSystem>();
    SystemCatalog::Register<SwerveResetWalkTimerSystem>();
    SystemCatalog::Register<SwerveResetWalkTimeSystem>();
    SystemCatalog::Register<SwerveWalkTimerSystem>();
    SystemCatalog::Register<SwerveSetRandomDirectionSystem>();
    SystemCatalog::Register<SwerveResetRunTimerSystem>();
    SystemCatalog::Register<SwerveRunSystem>();
    SystemCatalog::Register<SwerveWalkSystem>();
    SystemCatalog::Register<SwerveWeightSystem>();
    SystemCatalog::Register<PlayerEnterToIdleStateSystem>();
    SystemCatalog::Register<PlayerEnterToWalkStateSystem>();
    SystemCatalog::Register<PlayerEnterToRunStateSystem>();
    SystemCatalog::Register<UpdateRandomIdleAnimatorPropertySystem>();
    SystemCatalog::Register<UpdateRandomWalkAnimatorPropertySystem>();
    // Each of the three matches its own state component. Idle lowers Walk and Run, Walk lowers
    // only Run, and Run lowers nothing, so the weights beneath the current layer stay in place.
    SystemCatalog::Register<PlayerAnimatorIdleWeightSystem>();
    SystemCatalog::Register<PlayerAnimatorWalkWeightSystem>();
    SystemCatalog::Register<PlayerAnimatorRunWeightSystem>();
    SystemCatalog::Register<PlayerRotateSystem>();
    SystemCatalog::Register<KillPlayerPuppetSystem>();
}

} // namespace lurch::game::entities::systems
