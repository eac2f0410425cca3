// Respawn and kill through the real "UpdateSystems", on a real (body-less) puppet: what a
// respawn restores, and what the order of systems 8, 15 and 34 decides within one run.
#include <gtest/gtest.h>

#include "game/entities/TagRegistrators.h"
#include "game/entities/WastedLabelComponentRegistrator.h"
#include "tests/game/entities/CharacterFixture.h"

namespace lurch::game::entities::testing {
namespace {

using engine::puppet::BehaviourPuppet;
using engine::puppet::PuppetState;

class RespawnKillTest : public CharacterSceneTest {
protected:
    // One run is made before each test starts, so the tests begin with a player who has already
    // been through the systems once.
    void SetUp() override {
        CharacterSceneTest::SetUp();
        AddPlayer();
        AddStick();
        Run();
    }
    // The respawn button and a kill, as their callers raise them between runs.
    void Respawn() { World().Replace(player, C::RespawnEventComponent{}); }
    // Raising the event changes nothing by itself; it waits on the player's entity until the next
    // Run. Calls made before the same Run are therefore handled in system order, not in the order
    // they were raised.
    void Kill() { World().Replace(player, C::KillEventComponent{}); }
    engine::ecs::Entity AddWastedLabel(bool shown) {
        engine::core::SceneObject& label = Build("Wasted", [&](engine::core::SceneObject& o) {
            o.AddComponent<Entity>();
            o.AddComponent<WastedLabelComponentRegistrator>().show = shown;
        });
        return EntityOf(label);
    }
    // The transform of the animated model, which is what a respawn moves.
    engine::core::Transform& Model() { return animator->GetTransform(); }
    // Knocked down and lying: dead, off balance, the base layer on its lying state.
    void Floored() {
        // Leaves three separate things changed: the puppet's state, the balance behaviour and the
        // animation. The tests then check which of them a respawn puts back.
        Kill();
        Run();
        ASSERT_EQ(puppet->State(), PuppetState::Dead);
        ASSERT_EQ(balance->GetState(), BehaviourPuppet::State::Unpinned);
        ASSERT_TRUE(animator->GetCurrentStateInfo(0).IsName("Lying"));
    }
};

TEST_F(RespawnKillTest, ARespawnPutsTheRunnerBackOnHisFeetAtTheRespawnPointInIdle) {
    // Puts the player in the Run state first, so that ending in Idle is a real change. A
    // deflection counts for the next run only, so it does not pull him back to Run when the
    // respawn is handled later.
    DeflectRight(0.9f);
    Run();
    Floored();
    const engine::ecs::Entity a = AddWastedLabel(true), b = AddWastedLabel(true);
    Respawn();
    Run();
    EXPECT_EQ(StateOf(player), "Idle") << "Idle at the end of the same run, though it was running";
    EXPECT_TRUE(animator->GetBool("IdleState"));
    EXPECT_EQ(puppet->State(), PuppetState::Alive);
    EXPECT_EQ(balance->GetState(), BehaviourPuppet::State::Puppet);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(glm::distance(Model().Position(), engine::core::Vec3(3, 0, 5)), 0, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the dot product may come out as
    // 1 or -1; the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(Model().Rotation(), respawnPoint->Rotation())), 1, 1e-5f);
    EXPECT_FALSE(Get<C::WastedLabelComponent>(a).show);
    EXPECT_FALSE(Get<C::WastedLabelComponent>(b).show) << "every label hides";
    EXPECT_FALSE(Has<C::RespawnEventComponent>(player));
}

TEST_F(RespawnKillTest, AKillAndARespawnInOneRunEndDead) {
    // The respawn is raised first, but swapping these two calls would give the same result, since
    // the order of the systems decides.
    Respawn();
    Kill();
    Run();
    EXPECT_EQ(puppet->State(), PuppetState::Dead) << "the kill (34) comes after the respawn (8)";
    EXPECT_EQ(StateOf(player), "Idle");
    // A further run without any event, to show that the respawn was used up and does not revive
    // him late.
    Run();
    EXPECT_EQ(puppet->State(), PuppetState::Dead) << "it stays down until the next respawn";
}

TEST_F(RespawnKillTest, ARespawnDuringADragEndsInTheStateTheDragAsks) {
    Respawn();
    // Deflected before the same run that handles the respawn, unlike the first test, where the
    // drag came in an earlier run and Idle won.
    DeflectRight(0.9f);
    Run();
    EXPECT_EQ(StateOf(player), "Run") << "system 8 asks for Idle, system 15 for Run, and Run is entered last";
    EXPECT_EQ(puppet->State(), PuppetState::Alive);
}

TEST_F(RespawnKillTest, WithoutPuppetOrRespawnPointARespawnOnlyAsksForIdle) {
    DeflectRight(0.9f);
    Run();
    Floored();
    const engine::ecs::Entity label = AddWastedLabel(true);
    for (bool clearPuppet : {true, false}) {
        SCOPED_TRACE(clearPuppet ? "no puppet" : "no respawn point");
        C::PuppetComponent& record = Get<C::PuppetComponent>(player);
        // A copy to put back at the end of the pass, so that the second pass lacks only the
        // respawn point and has its puppet again.
        C::PuppetComponent kept = record;
        if (clearPuppet)
            record.puppet = nullptr;
        else
            record.respawnPoint = nullptr;
        // Back to Run in each pass; otherwise the Idle expected below could be left over from the
        // pass before.
        DeflectRight(0.9f);
        Run();
        ASSERT_EQ(StateOf(player), "Run");
        // Taken after the running step, so only a move made by the respawn could make the position
        // differ. The comparison below is exact because the model must not be moved at all.
        const engine::core::Vec3 before = Model().Position();
        Respawn();
        Run();
        EXPECT_EQ(StateOf(player), "Idle");
        EXPECT_EQ(puppet->State(), PuppetState::Dead);
        EXPECT_EQ(Model().Position(), before);
        EXPECT_TRUE(Get<C::WastedLabelComponent>(label).show);
        Get<C::PuppetComponent>(player) = kept;
    }
}

TEST_F(RespawnKillTest, ARespawnWithoutBalanceBehaviourOrAnimatorSkipsOnlyThoseSteps) {
    Floored();
    Get<C::PuppetComponent>(player).behaviourPuppet = nullptr;
    puppet->targetRoot = nullptr; // no animated character: no animator to play "Idle"
    Respawn();
    Run();
    EXPECT_EQ(puppet->State(), PuppetState::Alive);
    EXPECT_EQ(balance->GetState(), BehaviourPuppet::State::Unpinned) << "not switched without the reference";
    // The animator still plays "Lying" while the entity's own state is already Idle: the two are
    // separate, and only the animator part was skipped.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Lying"));
    EXPECT_EQ(StateOf(player), "Idle");
}

TEST_F(RespawnKillTest, KillAndRespawnActOnlyOnThePlayersPuppet) {
    World().Delete<C::PlayerTag>(player);
    Kill();
    Run();
    EXPECT_EQ(puppet->State(), PuppetState::Alive);
    // With the tag back, the missing puppet reference is now the only thing that can stop the
    // kill. The fixture's own puppet pointer still allows its state to be checked.
    World().Replace(player, C::PlayerTag{});
    Get<C::PuppetComponent>(player).puppet = nullptr;
    Kill();
    Run(); // nothing to kill: nothing happens, nothing fails
    EXPECT_EQ(puppet->State(), PuppetState::Alive);
}

} // namespace
} // namespace lurch::game::entities::testing
