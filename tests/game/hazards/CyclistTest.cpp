// The cyclist: his shuttle over the bots' control lines, the goal reached only when strictly
// nearer than the threshold, riding on the navigation mesh round what stands in the way at the
// tuned speed, standing while his puppet is dead, and the template knocking a runner out.
#include <algorithm>
#include <vector>

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/puppet/Puppet.h"
#include "game/hazards/Cyclist.h"
#include "tests/game/hazards/WalkersOnStreet.h"

namespace lurch::game::hazards::testing {
namespace {

using tuning::RemoteSettingsValues;

class CyclistTest : public WalkersOnStreet {
protected:
    // The race controller alone (no runner) with its control lines.
    void Race(std::initializer_list<float> lines) {
        race = &runtime.CreateObject("GameManager").AddComponent<race::GameManager>();
        ControlLines(lines);
    }
    // A bare cyclist whose model stands at `at` facing +Z.
    Cyclist& Bare(const Vec3& at) {
        runtime.BeginBatch();
        SceneObject& root = runtime.CreateObject("Cyclist");
        auto& cyclist = root.AddComponent<Cyclist>();
        cyclist.model = &runtime.CreateObject("Model", &root.GetTransform()).GetTransform();
        cyclist.model->SetPosition(at);
        runtime.EndBatch();
        return cyclist;
    }
    float LineZ(int index) const { return race->botControlPoints[size_t(index)]->GetTransform().Position().z; }
};

TEST_F(CyclistTest, ShuttlesOverTheLinesAndNeverAimsAtTheLast) {
    Race({-15, -9, -3, 3, 9, 15});
    Cyclist& cyclist = Bare({0, 0, 0});
    cyclist.currentBotControlPointIdx = 4; // as released: the second-to-last line, riding back
    std::vector<int> goals;
    for (int i = 0; i < 10; ++i) {
        cyclist.NextControlPoint();
        goals.push_back(cyclist.currentBotControlPointIdx);
        EXPECT_NEAR(cyclist.target.z, LineZ(cyclist.currentBotControlPointIdx), 0.05f);
        EXPECT_LE(std::abs(cyclist.target.x), 3.05f) << "a point of the line";
    }
    EXPECT_EQ(goals, (std::vector<int>{3, 2, 1, 0, 1, 2, 3, 4, 3, 2}));
}

TEST_F(CyclistTest, TooFewLinesToShuttleKeepTheGoalAndSaySo) {
    Race({-5, 5});
    Cyclist& cyclist = Bare({0, 0, 0});
    cyclist.target = {1, 0, 1};
    cyclist.NextControlPoint();
    EXPECT_EQ(cyclist.currentBotControlPointIdx, 0);
    EXPECT_EQ(cyclist.target, Vec3(1, 0, 1));
    EXPECT_TRUE(log.Contains("2 bot control points, at least 3", engine::core::LogLevel::Error));
}

// Standing still (speed 0) beside his goal: exactly the threshold away is not there yet.
struct GoalCase {
    float distance;
    bool reached;
};
void PrintTo(const GoalCase& c, std::ostream* os) { *os << c.distance << " m"; }

class CyclistGoal : public CyclistTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(CyclistGoal, IsReachedOnlyStrictlyInsideTheThreshold) {
    RemoteSettingsValues::BARRIERS_16_SPEED = 0;
    Race({-15, -5, 5, 15});
    Cyclist& cyclist = Bare({0, 0, 0});
    cyclist.currentBotControlPointIdx = 2;
    cyclist.target = {GetParam().distance, 0, 0};
    runtime.Frame(FRAME);
    EXPECT_EQ(cyclist.currentBotControlPointIdx, GetParam().reached ? 1 : 2);
    if (!GetParam().reached) {
        const Vec3 forward = cyclist.model->Forward();
        EXPECT_NEAR(forward.x, 1, 1e-3f) << "turned to his goal";
    }
    const Vec3 at = cyclist.model->Position();
    EXPECT_LT(glm::length(Vec3(at.x, 0, at.z)), 1e-3f) << "but did not ride";
}

INSTANTIATE_TEST_SUITE_P(Distances, CyclistGoal, ::testing::Values(GoalCase{1.0f, false}, GoalCase{0.99f, true}));

TEST_F(CyclistTest, RidesOnTheMeshRoundABlockAtTheTunedSpeed) {
    RemoteSettingsValues::BARRIERS_16_SPEED = 3.5f;
    Race({-16, -8, 8, 16});
    SceneObject& block = runtime.CreateObject("Block");
    block.AddComponent<engine::navigation::NavMeshObstacle>().size = {10, 2, 1.5f};
    Cyclist& cyclist = Bare({0, 0, 14});
    cyclist.heightOffset = {0, 0.05f, 0};
    cyclist.currentBotControlPointIdx = 2;
    cyclist.NextControlPoint(); // line 1, beyond the block
    std::vector<int> goals{cyclist.currentBotControlPointIdx};
    float strayed = 0, through = 0, firstSecond = 0;
    const Vec3 start = cyclist.model->Position();
    for (int i = 0; i < int(16 / FRAME); ++i) {
        runtime.Frame(FRAME);
        const Vec3 at = cyclist.model->Position();
        strayed = std::max(strayed, OffMesh(at));
        if (std::abs(at.x) < 5 && std::abs(at.z) < 0.75f) through = 1;
        if (i + 1 == int(1 / FRAME)) firstSecond = glm::length(Vec3(at.x - start.x, 0, at.z - start.z));
        if (goals.back() != cyclist.currentBotControlPointIdx) goals.push_back(cyclist.currentBotControlPointIdx);
    }
    EXPECT_LT(strayed, 0.05f);
    EXPECT_EQ(through, 0) << "went round the block";
    EXPECT_NEAR(firstSecond, 3.5f, 0.1f);
    ASSERT_GE(goals.size(), 4u);
    EXPECT_EQ(std::vector<int>(goals.begin(), goals.begin() + 4), (std::vector<int>{1, 0, 1, 2}));

    // His puppet dead, he stands where he is and is no longer put on the mesh.
    auto& puppet = runtime.CreateObject("Ragdoll", &cyclist.GetTransform()).AddComponent<engine::puppet::Puppet>();
    cyclist.puppet = &puppet;
    puppet.Kill();
    cyclist.model->SetPosition(cyclist.model->Position() + Vec3(0, 0.5f, 0));
    const Vec3 stopped = cyclist.model->Position();
    Simulate(1);
    EXPECT_EQ(cyclist.model->Position(), stopped);
}

TEST_F(CyclistTest, TheTemplateKnocksARunnerOutAndRidesOn) {
    RemoteSettingsValues::BARRIERS_16_SPEED = 3.5f;
    Compose(Role::Human); // standing at the origin, in the cyclist's way
    ControlLines({-18, -12, 12, 18});
    SceneObject* copy = FromTemplate("cyclist.json", {0, 0.132f, 14}, 180);
    ASSERT_TRUE(copy);
    Cyclist* cyclist = copy->GetComponent<Cyclist>();
    ASSERT_TRUE(cyclist && cyclist->model);
    cyclist->currentBotControlPointIdx = 2;
    cyclist->NextControlPoint();
    cyclist->target = {0, 0, -12}; // straight through the runner
    for (int i = 0; i < int(8 / FRAME) && !runner->killed; ++i) runtime.Frame(FRAME);
    ASSERT_TRUE(runner->killed);
    ASSERT_EQ(race->knockedOutPlayers.size(), 1u);
    ASSERT_TRUE(cyclist->puppet && !cyclist->puppet->muscles.empty());
    EXPECT_TRUE(cyclist->puppet->IsAlive());
    engine::core::Time::SetTimeScale(1); // out of the crash's slow motion

    // On along the lines, turning at both ends, his bike's body with him all the while.
    const engine::physics::Rigidbody* bike = cyclist->puppet->muscles[0].rigidbody.Get();
    const engine::core::Transform* frame = cyclist->puppet->muscles[0].target.Get();
    ASSERT_TRUE(bike && frame);
    std::vector<int> goals{cyclist->currentBotControlPointIdx};
    float apart = 0;
    for (int i = 0; i < int(30 / FRAME); ++i) {
        runtime.Frame(FRAME);
        if (goals.back() != cyclist->currentBotControlPointIdx) goals.push_back(cyclist->currentBotControlPointIdx);
        apart = std::max(apart, glm::distance(bike->Position(), frame->Position()));
    }
    EXPECT_GE(goals.size(), 4u) << "turned at both ends";
    EXPECT_LT(apart, 0.5f);
}

} // namespace
} // namespace lurch::game::hazards::testing
