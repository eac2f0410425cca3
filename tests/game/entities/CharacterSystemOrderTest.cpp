// The character systems hold their places in the entity world's lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entities/EntityTypes.h"
#include "tests/game/entities/EntityWorldFixture.h"

namespace lurch::game::entities::testing {
namespace {

using Lines = std::vector<std::string>;

// Pins the complete run order of the character systems. The test registers the entity types, lets
// the first read of the world build both system lists, and then compares the text that Describe
// gives for each list with a fixed listing. Order is the contract here: a system that raises a
// record must stand before the systems that react to it, and the one-frame entries close the list
// so that a record stays visible until the last system has run.
TEST_F(EntityWorldTest, CharacterSystemsRunInTheirPlacesFollowedByTheOneFrameRecords) {
    // The fixture empties the catalogue before each test, so this call has to come before the
    // first read. Without it the update list would hold nothing but its eleven one-frame entries.
    RegisterEntityTypes();
    // Called for its effect, not its result: both list pointers are null until the world is first
    // read.
    Entities::World();
    // Places 3 and 4 (frame-rate counter), 35 and 36 (wasted label) and the late list's camera
    // belong to the HUD and the camera; they stay open until those exist.
    const Lines expected = {
        "CharacterAnimatorStartSystem",             // 1
        "CharacterAnimatorRemoteSettingsSystem",    // 2
        "JoystickBeginDragSystem",                  // 5
        "JoystickDragSystem",                       // 6
        "JoystickEndDragSystem",                    // 7
        "RespawnPlayerPuppetSystem",                // 8
        "ApplyKnockbackWhenRunSystem",              // 9
        "ApplyKnockbackWhenWalkSystem",             // 10
        "KnockbackLifetimeSystem",                  // 11
        "KnockbackDestroySystem",                   // 12
        "HasKnockbackStateWeightsSystem",           // 13
        "NoHasKnockbackStateWeightsSystem",         // 14
        "PlayerUpdateStateOnJoystickDragSystem",    // 15
        "PlayerUpdateStateOnJoystickEndDragSystem", // 16
        "SwerveResetWalkTimerSystem",               // 17
        "SwerveResetWalkTimeSystem",                // 18
        "SwerveWalkTimerSystem",                    // 19
        "SwerveSetRandomDirectionSystem",           // 20
        "SwerveResetRunTimerSystem",                // 21
        "SwerveRunSystem",                          // 22
        "SwerveWalkSystem",                         // 23
        "SwerveWeightSystem",                       // 24
        "PlayerEnterToIdleStateSystem",             // 25
        "PlayerEnterToWalkStateSystem",             // 26
        "PlayerEnterToRunStateSystem",              // 27
        "UpdateRandomIdleAnimatorPropertySystem",   // 28
        "UpdateRandomWalkAnimatorPropertySystem",   // 29
        "PlayerAnimatorIdleWeightSystem",           // 30
        "PlayerAnimatorWalkWeightSystem",           // 31
        "PlayerAnimatorRunWeightSystem",            // 32
        "PlayerRotateSystem",                       // 33
        "KillPlayerPuppetSystem",                   // 34
        "one-frame BeginDragHandlerComponent",
        "one-frame DragHandlerComponent",
        "one-frame EndDragHandlerComponent",
        "one-frame KillEventComponent",
        "one-frame RespawnEventComponent",
        "one-frame EnterToIdleState",
        "one-frame EnterToWalkState",
        "one-frame EnterToRunState",
        "one-frame CollidingWithKnockbackObject",
        "one-frame RemoteSettingsUpdated",
        "one-frame Start",
    };
    // The whole vector is compared, 32 systems and then 11 one-frame entries, so a missing, added
    // or swapped name fails.
    EXPECT_EQ(Entities::UpdateSystems()->Describe(), expected);
    // Empty also means that the late list removes no one-frame records of its own.
    EXPECT_EQ(Entities::LateUpdateSystems()->Describe(), Lines{});
}

} // namespace
} // namespace lurch::game::entities::testing
