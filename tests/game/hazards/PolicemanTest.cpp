// The policeman: he chases the nearest runner still on his feet over the navigation mesh and
// knocks him out with his touch, turns to the next runner when that one is down and back when
// he stands again, and stands still when nobody is left. The location's marker tells the race
// where he comes in.
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/puppet/Puppet.h"
#include "game/hazards/Policeman.h"
#include "game/hazards/PolicemanSpawnPosition.h"
#include "game/race/TimeManager.h"
#include "tests/game/hazards/WalkersOnStreet.h"

namespace lurch::game::hazards::testing {
namespace {

using tuning::RemoteSettingsValues;

class PolicemanTest : public WalkersOnStreet {
protected:
    bool KnockedOut(const Player& who) const {
        return std::find(race->knockedOutPlayers.begin(), race->knockedOutPlayers.end(), &who) != race->knockedOutPlayers.end();
    }
    // Frames until `who` is down, at most `seconds`; the farthest the policeman strayed from the mesh.
    float ChaseUntilDown(Policeman& police, const Player& who, double seconds) {
        float strayed = 0;
        for (int i = 0; i < int(seconds / FRAME) && !who.killed; ++i) {
            runtime.Frame(FRAME);
            strayed = std::max(strayed, OffMesh(police.model->Position()));
        }
        return strayed;
    }
    // As the wasted screen's respawn button does it: the slow motion of the knock-out ends.
    void Respawn() {
        race::TimeManager::SetTimeScale(1);
        runner->RespawnOnNavmesh();
    }
};

TEST_F(PolicemanTest, ChasesTheNearestLivingRunnerOverTheMeshAndCatchesHim) {
    Compose(Role::Human); // at the origin
    Player& bot = AddRunner("Bot", {4, 0, 12}, Role::Bot);
    Simulate(0.5);
    RemoteSettingsValues::BARRIERS_14_SPEED = 1.1f;
    SceneObject* copy = FromTemplate("policeman.json", {-2, 0, -12});
    ASSERT_TRUE(copy);
    Policeman* police = copy->GetComponent<Policeman>();
    ASSERT_TRUE(police && police->animator && police->model);
    runtime.Frame(FRAME);
    EXPECT_EQ(police->targets.size(), 2u);
    EXPECT_FLOAT_EQ(police->animator->GetFloat(Policeman::SPEED), 1.1f);
    EXPECT_EQ(police->nearestTarget.Get(), runner);
    EXPECT_TRUE(police->animator->GetBool(Policeman::RUN));

    EXPECT_LT(ChaseUntilDown(*police, *runner, 8), 0.05f);
    ASSERT_TRUE(runner->killed) << "caught by his touch";
    EXPECT_TRUE(KnockedOut(*runner));
    runtime.Frame(FRAME);
    EXPECT_EQ(police->nearestTarget.Get(), &bot) << "the one down is left alone";

    EXPECT_LT(ChaseUntilDown(*police, bot, 20), 0.05f);
    ASSERT_TRUE(bot.killed);
    runtime.Frame(FRAME);
    EXPECT_FALSE(police->nearestTarget);
    EXPECT_FALSE(police->animator->GetBool(Policeman::RUN)) << "nobody left to chase";

    Respawn();
    runtime.Frame(FRAME);
    EXPECT_FALSE(police->nearestTarget) << "a fair moment to get up first";
    Simulate(police->respawnGraceTime + 0.1);
    EXPECT_EQ(police->nearestTarget.Get(), runner) << "on his feet again, he is chased again";
    EXPECT_TRUE(police->animator->GetBool(Policeman::RUN));
}

TEST_F(PolicemanTest, ARunnerWhoRespawnsNearHimIsNotCaughtBeforeHeIsUp) {
    Compose(Role::Human);
    Simulate(0.5);
    RemoteSettingsValues::BARRIERS_14_SPEED = 1.1f;
    SceneObject* copy = FromTemplate("policeman.json", {0, 0, -6});
    ASSERT_TRUE(copy);
    Policeman* police = copy->GetComponent<Policeman>();
    ASSERT_TRUE(police);
    ChaseUntilDown(*police, *runner, 8);
    ASSERT_TRUE(runner->killed);
    ASSERT_TRUE(police->touch) << "his touch is the model's trigger";
    Simulate(1);

    // A respawn point a few steps ahead of where the policeman stands over him.
    runner->respawnPoint->SetPosition(police->model->Position() + police->model->Forward() * 2.5f);
    Respawn();
    // Long enough to get up and walk a few steps off.
    bool chased = false;
    for (int i = 0; i < int(3 / FRAME); ++i) {
        runtime.Frame(FRAME);
        chased = chased || police->nearestTarget || police->animator->GetBool(Policeman::RUN);
    }
    EXPECT_FALSE(runner->killed) << "knocked out again before his fair moment was over";
    EXPECT_FALSE(chased);

    // Then the chase is on again, and his touch counts.
    ChaseUntilDown(*police, *runner, 8);
    EXPECT_TRUE(runner->killed);
}

TEST_F(PolicemanTest, ComesInWhereTheLocationsMarkerStands) {
    Compose(Role::Human);
    SceneObject& marker = runtime.CreateObject("Policeman Spawn Position");
    marker.GetTransform().SetPositionAndRotation({3, 0, -15}, engine::core::EulerToQuat({0, 30, 0}));
    marker.AddComponent<PolicemanSpawnPosition>();
    std::string error;
    race->policemanPrefab = engine::core::TemplateRef(engine::core::Template::Load("content/templates/hazards/policeman.json", error));
    ASSERT_TRUE(race->policemanPrefab) << error;
    race->policemanSpawnTime = 1;
    race->playPolicemanTimer = true;
    Simulate(0.5);
    EXPECT_EQ(race->policemanSpawnPosition.Get(), &marker.GetTransform());
    EXPECT_FALSE(runtime.FindObjectOfType<Policeman>());
    Simulate(0.6);
    const Policeman* police = runtime.FindObjectOfType<Policeman>();
    ASSERT_TRUE(police);
    EXPECT_LT(glm::distance(police->GetTransform().Position(), Vec3(3, 0, -15)), 1e-4f);
}

// Which runner he picks, without a frame run: alive or dead by the puppet, nearest by the model.
struct PickCase {
    const char* name;
    float distances[3]; // of the runners' models from him, in his list order
    bool dead[3];
    int picked; // -1: none
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PolicemanPicks : public ::testing::TestWithParam<PickCase> {};

TEST_P(PolicemanPicks, TheNearestLivingRunnerTheEarlierOnATie) {
    const PickCase& c = GetParam();
    engine::core::Runtime runtime;
    SceneObject& self = runtime.CreateObject("Policeman");
    auto& police = self.AddComponent<Policeman>();
    police.model = &runtime.CreateObject("Model", &self.GetTransform()).GetTransform();
    std::vector<Player*> runners;
    for (int i = 0; i < 3; ++i) {
        SceneObject& root = runtime.CreateObject("Runner " + std::to_string(i));
        auto& body = root.AddComponent<Player>();
        body.playerModel = &runtime.CreateObject("Model", &root.GetTransform()).GetTransform();
        // Spread round him (right, left, ahead), so equal distances come from different places.
        const Vec3 way[3] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
        body.playerModel->SetPosition(way[i] * c.distances[i]);
        body.puppet = &runtime.CreateObject("Ragdoll", &root.GetTransform()).AddComponent<engine::puppet::Puppet>();
        if (c.dead[i]) body.puppet->Kill();
        police.targets.emplace_back(&body);
        runners.push_back(&body);
    }
    EXPECT_EQ(police.FindNearestTarget(), c.picked < 0 ? nullptr : runners[size_t(c.picked)]);
}

INSTANTIATE_TEST_SUITE_P(Cases, PolicemanPicks,
                         ::testing::Values(PickCase{"Nearest", {6, 3, 9}, {false, false, false}, 1},
                                           PickCase{"TieKeepsTheEarlier", {4, 4, 9}, {false, false, false}, 0},
                                           PickCase{"DeadOnesAreSkipped", {6, 3, 2}, {false, true, true}, 0},
                                           PickCase{"NobodyAlive", {6, 3, 2}, {true, true, true}, -1}),
                         [](const ::testing::TestParamInfo<PickCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace lurch::game::hazards::testing
