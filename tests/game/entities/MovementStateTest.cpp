// Movement states on the entity side, through the real "UpdateSystems": the stick asks, the
// state-entry systems decide, and the order of the list settles several requests in one run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entities/CharacterComponentRegistrator.h"
#include "game/entities/TagRegistrators.h"
#include "tests/game/entities/CharacterFixture.h"

namespace lurch::game::entities::testing {
namespace {

class MovementStateTest : public CharacterSceneTest {
protected:
    void SetUp() override {
        CharacterSceneTest::SetUp();
        AddPlayer();
        AddStick();
    }
    bool AnimatorSays(const char* state) const { return animator->GetBool(state); }
};

TEST_F(MovementStateTest, RegistrationPutsTheCharacterInIdleAndSetsTheAnimatorBools) {
    EXPECT_EQ(StateOf(player), "none") << "no request has been handled yet";
    Run();
    EXPECT_EQ(StateOf(player), "Idle");
    EXPECT_TRUE(AnimatorSays("IdleState"));
    EXPECT_FALSE(AnimatorSays("WalkState"));
    EXPECT_FALSE(AnimatorSays("RunState"));
    EXPECT_FALSE(Has<C::EnterToIdleState>(player)) << "the request lives for one run";
    EXPECT_EQ(StateOf(stickEntity), "none") << "an entity without a request gets no state";
}

struct ThresholdCase {
    float magnitude;
    const char* state;
};

TEST_F(MovementStateTest, ADeflectionOfSevenTenthsOrMoreRunsAndLessWalks) {
    Run();
    const ThresholdCase cases[] = {{0.7f, "Run"}, {0.69f, "Walk"}, {1.0f, "Run"}, {0.0f, "Walk"}, {0.7001f, "Run"},
                                   {0.6999f, "Walk"}};
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(c.magnitude);
        DeflectRight(c.magnitude);
        Run();
        EXPECT_NEAR(Stick().valueMagnitude, c.magnitude, 1e-6f);
        EXPECT_EQ(StateOf(player), c.state);
        EXPECT_TRUE(AnimatorSays((std::string(c.state) + "State").c_str()));
    }
}

TEST_F(MovementStateTest, ReleasingTheStickWalksNeverStands) {
    Run();
    DeflectRight(0.9f);
    Run();
    ASSERT_EQ(StateOf(player), "Run");
    EndDrag();
    Run();
    EXPECT_EQ(StateOf(player), "Walk");
    EndDrag(); // a release while walking changes nothing
    Run(3);
    EXPECT_EQ(StateOf(player), "Walk");
    EXPECT_TRUE(AnimatorSays("WalkState"));
    EXPECT_FALSE(AnimatorSays("RunState"));
}

TEST_F(MovementStateTest, ARequestForTheCurrentStateDoesNotEnterItAgain) {
    Run();
    DeflectRight(0.9f);
    Run();
    ASSERT_TRUE(AnimatorSays("RunState"));
    // Had the second request entered Run again, it would set the bool back.
    animator->SetBool("RunState", false);
    Drag(95, 0);
    Run();
    EXPECT_EQ(StateOf(player), "Run");
    EXPECT_FALSE(AnimatorSays("RunState"));
    EXPECT_TRUE(Has<C::Swerve>(player));
}

TEST_F(MovementStateTest, RunWinsOverWalkRequestedInTheSameRun) {
    // A second stick, released while the first is pushed far: system 15 asks for Run, system 16
    // for Walk, and the Run entry (system 27) comes after the Walk entry.
    joystick::UIEventDataSender* first = sender;
    AddStick();
    joystick::UIEventDataSender* second = sender;
    Run();
    first->OnBeginDrag(At(0, 0));
    first->OnDrag(At(90, 0));
    second->OnEndDrag(At(0, 0));
    Run();
    EXPECT_EQ(StateOf(player), "Run");
    EXPECT_TRUE(AnimatorSays("RunState"));
    EXPECT_FALSE(AnimatorSays("WalkState"));
}

TEST_F(MovementStateTest, ADragStepAndTheReleaseOfTheSameStickBeforeOneRunWalk) {
    Run();
    // The release (system 7) centres the stick before the state request (system 15) reads it,
    // so both requests of the run are for Walk.
    DeflectRight(0.9f);
    EndDrag();
    Run();
    EXPECT_EQ(StateOf(player), "Walk");
    EXPECT_EQ(Stick().valueMagnitude, 0);
}

TEST_F(MovementStateTest, EveryRunEndsWithExactlyOneStateTag) {
    Run();
    const std::vector<std::string> script = {"run", "walk", "end", "run", "end", "walk", "run", "none", "end"};
    for (const std::string& step : script) {
        if (step == "run") DeflectRight(0.8f);
        if (step == "walk") DeflectRight(0.3f);
        if (step == "end") EndDrag();
        Run();
        std::string state = StateOf(player);
        EXPECT_TRUE(state == "Idle" || state == "Walk" || state == "Run") << step << ": " << state;
    }
}

TEST_F(MovementStateTest, OnlyPlayerCharactersFollowTheStick) {
    // A second character without PlayerTag: registered like the player, minus the tag.
    engine::core::SceneObject& other = Build("Other", [](engine::core::SceneObject& o) {
        o.AddComponent<Entity>();
        o.AddComponent<CharacterComponentRegistrator>().registerCharacterAnimatorComponent = true;
        o.AddComponent<EnterToIdleStateRegistrator>();
    });
    Run();
    DeflectRight(0.9f);
    Run();
    EXPECT_EQ(StateOf(player), "Run");
    EXPECT_EQ(StateOf(EntityOf(other)), "Idle");
}

class NoStickTest : public CharacterSceneTest {
protected:
    void SetUp() override {
        CharacterSceneTest::SetUp();
        AddPlayer();
    }
};

TEST_F(NoStickTest, WithoutAStickNothingChangesAfterTheFirstIdle) {
    Run();
    const C::Swerve clocks = SwerveOf();
    Run(20);
    EXPECT_EQ(StateOf(player), "Idle");
    EXPECT_EQ(SwerveOf(), clocks) << "an idle character keeps its swerve clocks";
}

} // namespace
} // namespace lurch::game::entities::testing
