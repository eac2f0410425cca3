// A bot on its route: aiming at random points of the control lines, moving on to the next line
// when the target is reached (and staying on the last), turning only while upright, the name
// it draws, and its gait on the body's swerve clocks.
#include <algorithm>
#include <cmath>

#include "tests/game/rivals/BotFixture.h"

namespace lurch::game::rivals::testing {
namespace {

using engine::animation::HumanoidController;
using State = engine::puppet::BehaviourPuppet::State;

class BotSteeringTest : public BotFixture {
protected:
    std::vector<std::string> Complaints() const {
        std::vector<std::string> out;
        for (const std::string& m : log.Messages(engine::core::LogLevel::Error))
            if (m.find("BotControlPoint") != std::string::npos) out.push_back(m);
        return out;
    }
};

TEST_F(BotSteeringTest, AControlPointGivesRandomPointsSpreadOverItsWholeLine) {
    MakeRace({});
    BotControlPoint& line = ControlLine(10);
    float lowest = HALF_WIDTH, highest = -HALF_WIDTH;
    for (int i = 0; i < 400; ++i) {
        const Vec3 p = BotControlPoint::GetRandomPosition(line);
        ASSERT_TRUE(OnLine(p, 10)) << p.x << " " << p.y << " " << p.z;
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
    }
    EXPECT_LT(lowest, -2.3f);
    EXPECT_GT(highest, 2.3f);
    EXPECT_TRUE(Complaints().empty());

    // An end gone: the other end stands in, and the fault is said once, naming the object.
    runtime.Destroy(&line.pointB->GetSceneObject());
    Run();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(BotControlPoint::GetRandomPosition(line), Vec3(-HALF_WIDTH, 0, 10));
    ASSERT_EQ(Complaints().size(), 1u);
    EXPECT_NE(Complaints()[0].find("BotControlPoint on Control Point 10: pointB"), std::string::npos);
}

TEST_F(BotSteeringTest, TheBotRacesUnderANameOfTheListAndSetsOffAtTheRace) {
    MakeRace({10, 20, 30});
    MakeBot([](Bot& b) { b.controlPointIdx = 1; });
    EXPECT_TRUE(body->playerName == "Ann" || body->playerName == "Bob" || body->playerName == "Cid") << body->playerName;
    Run(4);
    EXPECT_FALSE(bot->gameStarted);
    EXPECT_EQ(body->GetMovementState(), MovementState::Idle) << "nothing before the race";
    EXPECT_EQ(Yaw(), 0);

    bot->StartGame();
    EXPECT_TRUE(bot->gameStarted);
    EXPECT_TRUE(OnLine(bot->target, 20)) << "the scene's starting control point";
    EXPECT_EQ(body->GetMovementState(), MovementState::Run);
}

TEST_F(BotSteeringTest, ContentFaultsAreSaidAndLeaveTheBotStanding) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        int startIdx;
        const char* error;
    };
    const Case cases[] = {
        {"no nickname", {}, 0, "botNicknames.local_nicknames is empty"},
        {"a start beyond the route", {"Ann"}, 3, "controlPointIdx 3 names no control point of the route (3 on this street)"},
        {"a negative start", {"Ann"}, -1, "controlPointIdx -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        MakeRace({10, 20, 30}, c.names);
        MakeBot([&](Bot& b) { b.controlPointIdx = c.startIdx; });
        bot->StartGame();
        if (c.startIdx < 0 || c.startIdx >= 3) {
            EXPECT_FALSE(bot->gameStarted);
            EXPECT_EQ(body->GetMovementState(), MovementState::Idle);
        }
        const auto errors = log.Messages(engine::core::LogLevel::Error);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& m) {
            return m.find("Bot on Bot: ") != std::string::npos && m.find(c.error) != std::string::npos;
        }));
        runtime.Destroy(&bot->GetSceneObject());
        runtime.Destroy(&race->GetSceneObject());
        Run();
    }
}

// The bot stands still (its model moves only when the test moves it), so the distance to the
// target is exactly what the test sets.
TEST_F(BotSteeringTest, ReachingTheTargetAimsAtTheNextLineButTheLastKeepsItsTarget) {
    struct Case {
        const char* what;
        int startIdx;
        float distance;
        int idxAfter;
        bool newTarget;
    };
    const Case cases[] = {
        {"exactly at the threshold", 0, 0.2f, 1, true},
        {"just outside it", 0, 0.21f, 0, false},
        {"on the last line", 2, 0.0f, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeRace({10, 20, 30});
        MakeBot([&](Bot& b) { b.controlPointIdx = c.startIdx; });
        bot->StartGame();
        const Vec3 target = model->Position() + Vec3(0, 0, c.distance);
        bot->target = target;
        Run();
        EXPECT_EQ(bot->distanceToTarget, c.distance);
        EXPECT_EQ(bot->controlPointIdx, c.idxAfter);
        if (c.newTarget)
            EXPECT_TRUE(OnLine(bot->target, 10.0f * float(c.idxAfter + 1)));
        else
            EXPECT_EQ(bot->target, target);
        runtime.Destroy(&bot->GetSceneObject());
        runtime.Destroy(&race->GetSceneObject());
        Run();
    }
}

TEST_F(BotSteeringTest, TurnsTowardsItsTargetOnlyWhileUprightAndWalksWhileGettingUp) {
    MakeRace({10, 20});
    MakeBot();
    bot->StartGame();
    bot->target = {10, 0, 0}; // square to the right

    // Upright: a quarter of the way round in one frame (frame time x rotationSpeed).
    Run();
    EXPECT_NEAR(Yaw(), 22.5f, 1e-3f);

    // Off balance: the heading stays.
    balance->SetState(State::Unpinned);
    const float unbalanced = Yaw();
    Run();
    EXPECT_EQ(Yaw(), unbalanced);
    EXPECT_EQ(body->GetMovementState(), MovementState::Run);

    // Balanced again but getting up: still no turn, and a walk.
    balance->SetState(State::Puppet);
    animator->Play(HumanoidController::GET_UP_FRONT, HumanoidController::GET_UP, 0);
    Run(2);
    ASSERT_NE(animator->GetFloat("stand_up_process"), 0);
    const float gettingUp = Yaw();
    Run();
    EXPECT_EQ(Yaw(), gettingUp);
    EXPECT_EQ(body->GetMovementState(), MovementState::Walk);
}

// The body's clocks advance before the driver looks at them in the same frame.
TEST_F(BotSteeringTest, RunsUntilTheRunSwerveIsOverByAMarginThenWalksUntilTheWalkSwerveIs) {
    MakeRace({10, 20});
    MakeBot();
    bot->StartGame();
    bot->target = {0, 0, 1000}; // straight on, out of reach
    body->swerveRunTime = 2;
    int frames = 0;
    while (body->GetMovementState() == MovementState::Run && frames < 100) {
        Run();
        ++frames;
    }
    EXPECT_EQ(frames, 19) << "the first frame with the run clock past 2.3 s (2.375 s)";
    EXPECT_EQ(body->swerveWalkTimer, 0);

    body->swerveWalkTime = 1;
    frames = 0;
    while (body->GetMovementState() == MovementState::Walk && frames < 100) {
        Run();
        ++frames;
    }
    EXPECT_EQ(frames, 11) << "the first frame with the walk clock past 1.3 s (1.375 s)";
    EXPECT_EQ(body->swerveWalkTimer, 0);
}

TEST_F(BotSteeringTest, ABotThatNeverStopsOnlyWalksToGetUp) {
    for (bool autoRun : {false, true}) {
        SCOPED_TRACE(autoRun ? "every bot under auto-run" : "a bot picked to run without stopping");
        RemoteSettingsValues::MAN_AUTO_RUN = autoRun;
        MakeRace({10, 20});
        MakeBot([&](Bot& b) { b.infinityRun = !autoRun; });
        bot->StartGame();
        bot->target = {0, 0, 1000};
        body->swerveRunTime = 0.5f;
        for (int i = 0; i < 80; ++i) {
            Run();
            ASSERT_EQ(body->GetMovementState(), MovementState::Run) << "frame " << i;
            ASSERT_EQ(body->swerveRunTimer, 0);
        }
        animator->Play(HumanoidController::GET_UP_FRONT, HumanoidController::GET_UP, 0);
        Run(2);
        EXPECT_EQ(body->GetMovementState(), MovementState::Walk);
        // Up again, it runs once the walk clock passes the walk swerve time by the margin.
        for (int i = 0; i < 80 && animator->GetFloat("stand_up_process") != 0; ++i) Run();
        ASSERT_EQ(body->GetMovementState(), MovementState::Walk);
        body->swerveWalkTime = 0.5f;
        Run(8); // 1 s: past 0.5 + 0.3
        EXPECT_EQ(body->GetMovementState(), MovementState::Run);
        runtime.Destroy(&bot->GetSceneObject());
        runtime.Destroy(&race->GetSceneObject());
        Run();
    }
}

} // namespace
} // namespace lurch::game::rivals::testing
