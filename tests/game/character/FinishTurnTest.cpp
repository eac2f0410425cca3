// The turn towards the course ahead after getting up, the stand-up state hooks that start it,
// and the finish hand point.
#include "game/character/PlayerLeftHandFinishPos.h"
#include "game/character/StandUpForward.h"
#include "tests/game/character/BodyFixture.h"

namespace lurch::game::character::testing {
namespace {

using H = HumanoidController;

// The heading (degrees about up, 0 along +Z) of a rotation.
float Heading(const engine::core::Quat& q) {
    const Vec3 forward = q * Vec3(0, 0, 1);
    return std::atan2(forward.x, forward.z) * engine::core::RAD2DEG;
}

float HeadingTowards(const Vec3& from, const Vec3& to) { return std::atan2(to.x - from.x, to.z - from.z) * engine::core::RAD2DEG; }

class FinishTurnTest : public BodyTest {
protected:
    bool Turning() { return body->rotateToFinishSequence != 0 && runtime.Coroutines().IsRunning(body->rotateToFinishSequence); }
};

struct TargetCase {
    const char* name;
    Vec3 standingAt;
    int target; // respawn point index, or -1 for the finish hand point
};

class FinishTargetTest : public FinishTurnTest, public ::testing::WithParamInterface<TargetCase> {};

// Near the last respawn point he faces the finish hand point; elsewhere the next point along
// the course. The turn eases in over one second of game time and ends exactly on the heading.
TEST_P(FinishTargetTest, TurnsTowardsTheCourseAheadInOneSecond) {
    const TargetCase& c = GetParam();
    MakeBody();
    const Vec3 target = c.target < 0 ? race->finishHand->Position() : race->respawnPoints[std::size_t(c.target)]->Position();
    const float wanted = HeadingTowards(c.standingAt, target);
    const engine::core::Quat start = engine::core::EulerToQuat({0, wanted + 90, 0});
    model->SetPositionAndRotation(c.standingAt, start);

    body->RotateToFinish();
    ASSERT_TRUE(Turning());
    EXPECT_GT(std::abs(glm::dot(model->Rotation(), start)), 0.99999f) << "the first step blends by 0";
    float previousGap = 90;
    for (int frame = 1; frame < 8; ++frame) {
        Run();
        ASSERT_TRUE(Turning()) << "frame " << frame;
        const float gap = std::abs(engine::core::DeltaAngle(Heading(model->Rotation()), wanted));
        EXPECT_LT(gap, previousGap) << "frame " << frame;
        previousGap = gap;
    }
    EXPECT_GT(previousGap, 0.05f) << "not there before the second is up";
    Run();
    EXPECT_FALSE(Turning());
    EXPECT_EQ(body->rotateToFinishSequence, 0u);
    EXPECT_NEAR(engine::core::DeltaAngle(Heading(model->Rotation()), wanted), 0, 1e-3f);
    EXPECT_EQ(body->directionToFinish.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, FinishTargetTest,
                         ::testing::Values(TargetCase{"near_the_start", {3, 0, 2}, 1}, TargetCase{"mid_course", {-4, 0, 22}, 2},
                                           TargetCase{"near_the_last_point", {2, 0, 38}, -1}),
                         CaseName());

// Leaving a get-up state: the human starts the turn (again, if one runs); a bot is not turned.
TEST_F(FinishTurnTest, LeavingAGetUpStateTurnsOnlyTheHuman) {
    for (const char* state : {H::GET_UP_FRONT, H::GET_UP_BACK})
        for (Role role : {Role::Human, Role::Bot}) {
            SCOPED_TRACE(std::string(state) + (role == Role::Human ? " human" : " bot"));
            MakeBody(role);
            model->SetPositionAndRotation({0, 0, 2}, engine::core::EulerToQuat({0, 90, 0}));
            animator->Play(state, H::GET_UP, 0);
            Run();
            animator->Play(H::EMPTY, H::GET_UP, 0);
            Run();
            if (role == Role::Bot) {
                EXPECT_EQ(body->rotateToFinishSequence, 0u);
                Run(8);
                EXPECT_NEAR(Heading(model->Rotation()), 90, 1e-3f);
            } else {
                ASSERT_TRUE(Turning());
                const engine::core::CoroutineId first = body->rotateToFinishSequence;
                Run(3);
                animator->Play(state, H::GET_UP, 0);
                Run();
                animator->Play(H::EMPTY, H::GET_UP, 0);
                Run();
                EXPECT_NE(body->rotateToFinishSequence, first);
                EXPECT_FALSE(runtime.Coroutines().IsRunning(first));
                EXPECT_TRUE(Turning());
                EXPECT_EQ(body->t, 0) << "the new turn has just begun";
                Run(8);
                EXPECT_FALSE(Turning());
                EXPECT_NEAR(Heading(model->Rotation()), 0, 1e-3f) << "towards Point1 straight ahead";
            }
            runtime.Destroy(&body->GetSceneObject());
            runtime.Destroy(&race->GetSceneObject());
            Run();
        }
}

TEST_F(FinishTurnTest, TheHooksAreFoundByTheirSceneNames) {
    MakeBody();
    EXPECT_NE(animator->GetBehaviour<StandUpForward>(), nullptr);
    EXPECT_FALSE(log.Contains("unknown type", engine::core::LogLevel::Error));
}

TEST_F(FinishTurnTest, TheFinishHandPointRegistersWithTheRaceOnlyIfThereIsOne) {
    engine::core::SceneObject& early = runtime.CreateObject("EarlyHand");
    early.AddComponent<PlayerLeftHandFinishPos>();
    Run(); // its Start: no race yet
    MakeBody();
    race->finishHand = nullptr;
    Run();
    EXPECT_EQ(race->finishHand.Get(), nullptr) << "a point that started before the race is not registered";

    engine::core::SceneObject& late = runtime.CreateObject("LateHand");
    late.AddComponent<PlayerLeftHandFinishPos>();
    Run();
    EXPECT_EQ(race->finishHand.Get(), &late.GetTransform());
}

} // namespace
} // namespace lurch::game::character::testing
