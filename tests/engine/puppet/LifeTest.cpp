// Kill, set alive and teleport.
#include <ostream>

#include "engine/animation/HumanoidController.h"
#include "tests/engine/puppet/PuppetFixture.h"

namespace lurch::engine::puppet::testing {
namespace {

using State = BehaviourPuppet::State;

class LifeTest : public PuppetFixture {};

TEST_F(LifeTest, KillLeavesHimLimpOnTheGroundUntilSetAlive) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Walk();
    Simulate(1);
    r.puppet().Kill();
    EXPECT_FALSE(r.puppet().IsAlive());
    EXPECT_TRUE(r.parts.fall->Enabled());
    Simulate(3);
    EXPECT_LT(r.HipsPosition().y, 0.3f) << "down on the street";

    // Five more seconds: still limp, still down, and the animated character stays with him
    // although the walk animation goes on.
    float highest = 0, driven = 0, drift = 0;
    Simulate(5, [&] {
        highest = std::max(highest, r.HipsPosition().y);
        for (int i = 0; i < r.puppet().MuscleCount(); ++i)
            driven = std::max({driven, r.puppet().AppliedPin(i), r.puppet().AppliedMuscle(i)});
        const Vec3 model = r.model->GetTransform().Position(), hips = r.HipsPosition();
        drift = std::max(drift, glm::length(Vec3(model.x - hips.x, 0, model.z - hips.z)));
        return true;
    });
    EXPECT_LT(highest, 0.35f);
    EXPECT_EQ(driven, 0) << "no pin or muscle acts on a dead body";
    EXPECT_LT(drift, 0.05f);
    EXPECT_NE(r.balance().GetState(), State::GetUp);
    EXPECT_EQ(r.regainBalanceEvents, 0);

    r.puppet().SetState(PuppetState::Alive);
    r.Stand();
    const double up = RunUntil(8, [&] { return r.balance().GetState() == State::Puppet; });
    ASSERT_GT(up, 0) << "never got up";
    Simulate(3);
    EXPECT_EQ(r.regainBalanceEvents, 1);
    EXPECT_GT(r.HipsPosition().y, 0.7f);
    EXPECT_LT(r.Offset("hips"), 0.15f);
    EXPECT_FALSE(r.parts.fall->Enabled());
}

struct TeleportCase {
    const char* name;
    bool lying;
    bool dead;
};
// ctest lists cases by name, not by their bytes.
void PrintTo(const TeleportCase& c, std::ostream* out) { *out << c.name; }

class TeleportTest : public PuppetFixture, public ::testing::WithParamInterface<TeleportCase> {};

// Every body moves by the same rigid move as the character; afterwards nothing is pulled back
// to where he was, and a standing body stands on at the new place.
TEST_P(TeleportTest, MovesEveryBodyAndNothingSnapsBack) {
    const TeleportCase& c = GetParam();
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Walk();
    Simulate(1);
    if (c.lying) {
        LayDown(r, 90, 30);
        Simulate(1.5);
    }
    if (c.dead) {
        r.puppet().Kill();
        Simulate(2);
    }
    const Vec3 pivot = r.model->GetTransform().Position();
    const Quat from = r.model->GetTransform().Rotation();
    const Vec3 to(40, 0, -25);
    const Quat rotation = glm::angleAxis(120 * core::DEG2RAD, Vec3(0, 1, 0));
    const Quat turn = rotation * glm::inverse(from);
    std::vector<Vec3> expected;
    for (physics::Rigidbody* b : r.puppet().Rigidbodies()) expected.push_back(to + turn * (b->Position() - pivot));
    const State before = r.balance().GetState();

    r.puppet().Teleport(to, rotation);
    const auto bodies = r.puppet().Rigidbodies();
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_LT(glm::length(bodies[i]->Position() - expected[i]), 1e-3f) << c.name << ": " << bodies[i]->GetSceneObject().Name();
    EXPECT_LT(glm::length(r.model->GetTransform().Position() - to), 1e-4f);
    for (physics::Rigidbody* b : bodies) EXPECT_EQ(glm::length(b->Velocity()), 0) << c.name;

    float nearestToOldPlace = 1e9f, worstHips = 0, highestHips = 0;
    Simulate(2, [&] {
        for (physics::Rigidbody* b : bodies) nearestToOldPlace = std::min(nearestToOldPlace, glm::length(b->Position() - pivot));
        worstHips = std::max(worstHips, r.Offset("hips"));
        highestHips = std::max(highestHips, r.HipsPosition().y);
        return true;
    });
    EXPECT_GT(nearestToOldPlace, 40) << c.name;
    EXPECT_TRUE(r.Sound()) << c.name;
    if (!c.lying && !c.dead) {
        EXPECT_LT(worstHips, 0.15f) << c.name;
        EXPECT_EQ(r.loseBalanceEvents, 0) << c.name;
        EXPECT_EQ(r.balance().GetState(), before) << c.name;
    } else if (c.dead) {
        EXPECT_LT(highestHips, 0.4f) << c.name << ": a dead body is not stood up by the move";
    }
}

INSTANTIATE_TEST_SUITE_P(States, TeleportTest,
                         ::testing::Values(TeleportCase{"walking", false, false}, TeleportCase{"lying", true, false},
                                           TeleportCase{"dead", false, true}),
                         [](const ::testing::TestParamInfo<TeleportCase>& tc) { return std::string(tc.param.name); });

// How the game respawns a dead runner on the street: alive, then moved. He gets up there.
TEST_F(LifeTest, SetAliveThenTeleportGetsHimUpAtTheNewPlace) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.puppet().Kill();
    Simulate(3);
    r.puppet().SetState(PuppetState::Alive);
    r.puppet().Teleport(Vec3(-12, 0, 30), core::IdentityQuat());
    const double up = RunUntil(8, [&] { return r.balance().GetState() == State::Puppet; });
    ASSERT_GT(up, 0);
    Simulate(2);
    EXPECT_LT(glm::length(Vec3(r.HipsPosition().x + 12, 0, r.HipsPosition().z - 30)), 1.5f);
    EXPECT_GT(r.HipsPosition().y, 0.7f);
    EXPECT_EQ(r.regainBalanceEvents, 1);
}

// The respawn button's order: alive, "Idle" on the base layer, balanced, moved to the respawn
// point. He stands there at once; the get-up that coming alive started is cut off.
TEST_F(LifeTest, RespawnStandsHimUpInIdle) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Run();
    Simulate(2);
    r.puppet().Kill();
    Simulate(3);
    r.puppet().SetState(PuppetState::Alive);
    r.Stand();
    r.animator->Play("Idle", 0, 0);
    r.balance().SetState(State::Puppet);
    r.puppet().Teleport(Vec3(5, 0, -5), glm::angleAxis(90 * core::DEG2RAD, Vec3(0, 1, 0)));
    Simulate(1.5);
    EXPECT_EQ(r.animator->GetCurrentStateInfo(animation::HumanoidController::GET_UP).name, animation::HumanoidController::EMPTY);
    EXPECT_EQ(r.animator->GetCurrentStateInfo(0).name, "Idle");
    EXPECT_EQ(r.balance().GetState(), State::Puppet);
    EXPECT_GT(r.HipsPosition().y, 0.7f);
    EXPECT_LT(glm::length(Vec3(r.HipsPosition().x - 5, 0, r.HipsPosition().z + 5)), 0.3f);
    EXPECT_EQ(r.regainBalanceEvents, 1);
}

// Killed half-way up: the get-up clip stops, so it neither shows nor reports a balance a dead
// body does not have.
TEST_F(LifeTest, KillCutsAGetUpShort) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    LayDown(r, 90, 0);
    ASSERT_GT(RunUntil(6, [&] { return r.balance().GetState() == State::GetUp; }), 0);
    Simulate(0.3);
    EXPECT_EQ(r.animator->GetCurrentStateInfo(animation::HumanoidController::GET_UP).name, animation::HumanoidController::GET_UP_FRONT);
    r.puppet().Kill();
    Simulate(0.1);
    EXPECT_EQ(r.animator->GetCurrentStateInfo(animation::HumanoidController::GET_UP).name, animation::HumanoidController::EMPTY);
    Simulate(3);
    EXPECT_LT(r.HipsPosition().y, 0.35f);
    EXPECT_EQ(r.regainBalanceEvents, 0);
}

// Dead, he slides off a platform into the void; the respawn's teleport still brings him back
// whole, whether his character went down with him or was left up there.
TEST_F(LifeTest, TeleportBringsBackABodyThatFellOffTheWorld) {
    for (bool rootFollows : {true, false}) {
        Runner& r = MakeRunner(Vec3(300, 0, float(runners.size()) * 20));
        const Vec3 start = r.model->GetTransform().Position();
        Block("platform", start - Vec3(0, 0.5f, 0), Vec3(3, 1, 3));
        if (!rootFollows) runtime.DestroyImmediate(r.parts.root);
        Simulate(0.5);
        r.puppet().Kill();
        for (physics::Rigidbody* b : r.puppet().Rigidbodies()) b->SetVelocity(Vec3(6, 0, 0));
        Simulate(3);
        ASSERT_LT(r.HipsPosition().y, -10) << "fell off";
        const Vec3 home(0, 0, 10 + float(runners.size()) * 5);
        r.puppet().SetState(PuppetState::Alive);
        r.puppet().Teleport(home, core::IdentityQuat());
        const double up = RunUntil(8, [&] { return r.balance().GetState() == BehaviourPuppet::State::Puppet; });
        EXPECT_GT(up, 0) << (rootFollows ? "root follows" : "root left behind");
        Simulate(1);
        EXPECT_LT(glm::length(r.HipsPosition() - (r.model->GetTransform().Position() + Vec3(0, 0.85f, 0))), 0.3f);
        EXPECT_LT(glm::length(Vec3(r.HipsPosition().x - home.x, 0, r.HipsPosition().z - home.z)), 1.5f);
        EXPECT_GT(r.HipsPosition().y, 0.7f);
    }
}

} // namespace
} // namespace lurch::engine::puppet::testing
