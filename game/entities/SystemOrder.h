#pragma once
// The run order of the two system lists, by system name: the only place it is written.
// System k of "UpdateSystems" is entry k - 1. A system joins its list by registering with
// SystemCatalog under one of these names.
#include <array>
#include <string_view>

namespace lurch::game::entities {

inline constexpr std::array<std::string_view, 36> UPDATE_SYSTEMS_ORDER = {
    "CharacterAnimatorStartSystem",          // 1
    "CharacterAnimatorRemoteSettingsSystem", // 2
    "FPSCounterSystem",                      // 3
    "FPSCounterOutputSystem",                // 4
    "JoystickBeginDragSystem",               // 5
    "JoystickDragSystem",                    // 6
    "JoystickEndDragSystem",                 // 7
    "RespawnPlayerPuppetSystem",             // 8
    "ApplyKnockbackWhenRunSystem",           // 9
    "ApplyKnockbackWhenWalkSystem",          // 10
    "KnockbackLifetimeSystem",               // 11
    "KnockbackDestroySystem",                // 12: knock-back aged and removed before the weights see it
    "HasKnockbackStateWeightsSystem",        // 13
    "NoHasKnockbackStateWeightsSystem",      // 14
    "PlayerUpdateStateOnJoystickDragSystem", // 15: raises the walk and run requests...
    "PlayerUpdateStateOnJoystickEndDragSystem", // 16
    "SwerveResetWalkTimerSystem",            // 17: ...that the swerve systems...
    "SwerveResetWalkTimeSystem",             // 18
    "SwerveWalkTimerSystem",                 // 19
    "SwerveSetRandomDirectionSystem",        // 20
    "SwerveResetRunTimerSystem",             // 21
    "SwerveRunSystem",                       // 22
    "SwerveWalkSystem",                      // 23
    "SwerveWeightSystem",                    // 24
    "PlayerEnterToIdleStateSystem",          // 25: ...and the state entries consume in the same run
    "PlayerEnterToWalkStateSystem",          // 26
    "PlayerEnterToRunStateSystem",           // 27
    "UpdateRandomIdleAnimatorPropertySystem", // 28
    "UpdateRandomWalkAnimatorPropertySystem", // 29
    "PlayerAnimatorIdleWeightSystem",        // 30
    "PlayerAnimatorWalkWeightSystem",        // 31
    "PlayerAnimatorRunWeightSystem",         // 32
    "PlayerRotateSystem",                    // 33: turns after every state change of the run
    "KillPlayerPuppetSystem",                // 34
    "WastedLabelShowSystem",                 // 35
    "WastedLabelSystem",                     // 36
};

inline constexpr std::array<std::string_view, 1> LATE_UPDATE_SYSTEMS_ORDER = {
    "CameraControllerSystem",
};

} // namespace lurch::game::entities
