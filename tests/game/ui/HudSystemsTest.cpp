// The frame-rate counter and the "wasted" label's fade, through the real "UpdateSystems":
// readings every interval from the mean real frame rate, the prepared texts, and a fade that
// starts from wherever it stands when the player is knocked out.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/entities/FPSCounterComponentRegistrator.h"
#include "game/entities/RectTransformComponentRegistrator.h"
#include "game/entities/TagRegistrators.h"
#include "game/entities/UITextComponentRegistrator.h"
#include "game/entities/WastedLabelComponentRegistrator.h"
#include "game/entities/components/Components.h"
#include "game/entities/systems/FPSCounterOutputSystem.h"
#include "game/entities/systems/HudSystems.h"
#include "game/ui/RespawnPlayerButton.h"
#include "tests/game/entities/EntityWorldFixture.h"

namespace lurch::game::entities::testing {
namespace {

namespace C = Lurchway::Components;
using engine::core::Color;
using engine::core::SceneObject;
using engine::core::Vec3;
using systems::FPSCounterOutputSystem;

// Puts the HUD systems on top of the base world set-up. Tests drive them through runtime.Frame,
// whose argument is the real length of the frame in seconds, then read the component record and
// the text.
class HudSystemsTest : public EntityWorldTest {
protected:
    void SetUp() override {
        EntityWorldTest::SetUp();
        systems::RegisterHudSystems();
    }
    engine::ecs::World& World() { return Entities::World(); }

    // A counter and the text it writes to (an FPS-tagged text entity).
    void AddCounterWithText() {
        counter = EntityOf(Build("FPS", [](SceneObject& o) {
            o.AddComponent<Entity>();
            o.AddComponent<FPSCounterComponentRegistrator>();
        }));
        Build("FPSText", [this](SceneObject& o) {
            // The text is added first because its address goes to the registrator below, which
            // links the tagged entity to the object the tests read.
            text = &o.AddComponent<engine::ui::Text>();
            o.AddComponent<Entity>();
            o.AddComponent<UITextComponentRegistrator>().textMesh = text;
            o.AddComponent<FPSCounterTagRegistrator>();
        });
    }
    // Looks the record up afresh on each call, so no reference has to outlive a frame.
    const C::FPSCounterComponent& Counter() { return World().Get<C::FPSCounterComponent>(counter); }

    engine::ecs::Entity counter;
    engine::ui::Text* text = nullptr;
};

TEST_F(HudSystemsTest, TheTableHoldsEveryReadingPaddedToTwoDigits) {
    const FPSCounterOutputSystem::Strings& strings = FPSCounterOutputSystem::StringsFrom00To300();
    // 301 entries cover 0 to 300 with both ends included, so a reading serves directly as the
    // index of its text.
    ASSERT_EQ(strings.size(), 301u);
    EXPECT_EQ(strings[0], "00");
    EXPECT_EQ(strings[7], "07");
    EXPECT_EQ(strings[10], "10");
    EXPECT_EQ(strings[99], "99");
    EXPECT_EQ(strings[300], "300");
}

TEST_F(HudSystemsTest, TheReadingIsTheMeanRealFrameRateOfEachIntervalAndChangesOnlyThen) {
    AddCounterWithText();
    EXPECT_FLOAT_EQ(Counter().UpdateInterval, 0.3f);
    // An interval and frames that add up exactly in floats.
    C::FPSCounterComponent& record = World().Get<C::FPSCounterComponent>(counter);
    // The running countdown is set along with the interval; changing UpdateInterval alone would
    // leave the first reading timed by the old value. 0.25 is exactly eight frames of 1/32.
    record.UpdateInterval = record._timeLeft = 0.25f;
    // Seven frames use 0.21875 s and leave 0.03125 s, one frame short of a reading.
    for (int frame = 1; frame < 8; ++frame) runtime.Frame(1.0 / 32);
    EXPECT_EQ(Counter()._currentFPS, 0);
    EXPECT_EQ(text->text, "00") << "the first reading is 0";
    runtime.Frame(1.0 / 32);
    EXPECT_EQ(Counter()._currentFPS, 32);
    EXPECT_EQ(text->text, "32");
    EXPECT_FLOAT_EQ(Counter()._timeLeft, 0.25f);

    // Mixed frames read as their mean, truncated: (4 x 32 + 2 x 16) / 6 = 26.7.
    for (int frame = 0; frame < 4; ++frame) runtime.Frame(1.0 / 32);
    // Five frames have now used 0.1875 s, so 0.0625 s remains, exactly the length of the next
    // frame.
    runtime.Frame(1.0 / 16);
    EXPECT_EQ(text->text, "32") << "no reading mid-interval";
    runtime.Frame(1.0 / 16);
    // The mean is taken over the rates of the frames. Dividing the six frames by their 0.25 s
    // would give 24 instead.
    EXPECT_EQ(text->text, "26");
}

TEST_F(HudSystemsTest, ScaledTimeStillReadsTheRealRateAndAboveThreeHundredReadsThreeHundred) {
    AddCounterWithText();
    engine::core::Time::SetTimeScale(0.5f);
    // Real 1/50 s frames at half speed: 0.01 s of game time each, 30 frames to the reading.
    for (int frame = 0; frame < 31; ++frame) runtime.Frame(1.0 / 50);
    // The rate of a frame is 0.5 / 0.01 = 50; ignoring the scale would read 100. The 31st frame is
    // a spare in case float rounding leaves a sliver of the interval after the 30th.
    EXPECT_EQ(text->text, "50") << "time scale over scaled frame time is the real frame rate";

    engine::core::Time::SetTimeScale(1);
    // 301 frames of 1 ms outlast a whole 0.3 s interval. Even if one 50 fps frame from before is
    // still in the sum, the mean stays far above 300.
    for (int frame = 0; frame < 301; ++frame) runtime.Frame(1.0 / 1000);
    // The number itself is capped, not just its text, which keeps it within the table of 301
    // strings.
    EXPECT_EQ(Counter()._currentFPS, 300);
    EXPECT_EQ(text->text, "300");
}

TEST_F(HudSystemsTest, APausedGameLeavesTheReadingAsItWasInsteadOfAnInfiniteRate) {
    AddCounterWithText();
    // 12 frames of 0.025 s make up one 0.3 s interval.
    for (int frame = 0; frame < 12; ++frame) runtime.Frame(1.0 / 40);
    ASSERT_EQ(text->text, "40");
    engine::core::Time::SetTimeScale(0);
    // These 30 frames last 0.75 s of real time, more than two intervals, but at scale 0 they bring
    // no game time to count down.
    for (int frame = 0; frame < 30; ++frame) runtime.Frame(1.0 / 40);
    engine::core::Time::SetTimeScale(1);
    for (int frame = 0; frame < 12; ++frame) runtime.Frame(1.0 / 40);
    // Had the 30 paused frames been counted with a rate of 0, the mean would be 12 x 40 / 42,
    // which reads 11.
    EXPECT_EQ(Counter()._currentFPS, 40) << "paused frames add nothing to the interval";
    EXPECT_EQ(text->text, "40");
}

// Adds a label with distinct hidden and shown looks, and a player that exists purely as an entity
// with no scene object. Nothing is knocked out until a test asks for it.
class WastedLabelTest : public HudSystemsTest {
protected:
    void SetUp() override {
        HudSystemsTest::SetUp();
        labelObject = &Build("Wasted", [this](SceneObject& o) {
            rect = &o.AddComponent<engine::ui::RectTransform>();
            text = &o.AddComponent<engine::ui::Text>();
            o.AddComponent<Entity>();
            o.AddComponent<UITextComponentRegistrator>().textMesh = text;
            o.AddComponent<RectTransformComponentRegistrator>().rectTransform = rect;
            auto& label = o.AddComponent<WastedLabelComponentRegistrator>();
            label.hideScale = Vec3(3);
            label.showScale = Vec3(1);
            // Alpha, green and blue all differ between the two colours, so a fade that moved alpha
            // alone would be noticed.
            label.hideColor = Color{1, 0, 0, 0};
            label.showColor = Color{1, 0.2f, 0.1f, 1};
        });
        label = EntityOf(*labelObject);
        player = World().NewEntity();
        World().Replace(player, C::PuppetComponent{});
        // The tag is what sets this puppet apart from a bot's; the label reacts to a kill event on
        // an entity that has both.
        World().Replace(player, C::PlayerTag{});
    }
    // Writable on purpose: a test clears show through it to start a fade-out.
    C::WastedLabelComponent& Label() { return World().Get<C::WastedLabelComponent>(label); }
    // The event is gone after the next frame, so each knock-out needs its own call.
    void KnockOut() { World().Replace(player, C::KillEventComponent{}); }

    SceneObject* labelObject = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    engine::ecs::Entity label, player;
};

TEST_F(WastedLabelTest, AKnockOutFadesTheLabelInOverOneSecondOfGameTime) {
    runtime.Frame(0.25);
    EXPECT_FLOAT_EQ(Label().interpolate, 0);
    EXPECT_EQ(rect->LocalScale(), Vec3(3)) << "hidden look";
    KnockOut();
    runtime.Frame(0.25);
    EXPECT_TRUE(Label().show);
    EXPECT_FLOAT_EQ(Label().interpolate, 0.25f) << "shown and advanced in the same run";
    EXPECT_FALSE(World().Has<C::KillEventComponent>(player)) << "the kill event lasts one run";
    // A quarter of the way from hidden to shown: scale 3 + (1 - 3) x 0.25 = 2.5, alpha 0.25, green
    // 0.2 x 0.25 = 0.05.
    EXPECT_NEAR(rect->LocalScale().x, 2.5f, 1e-5f);
    EXPECT_NEAR(text->color.a, 0.25f, 1e-5f);
    EXPECT_NEAR(text->color.g, 0.05f, 1e-5f);
    // Five frames make 1.25 s in total, a quarter second past the end of the fade, so the value
    // has to be clamped at 1.
    for (int frame = 0; frame < 4; ++frame) runtime.Frame(0.25);
    EXPECT_FLOAT_EQ(Label().interpolate, 1) << "held at the shown look";
    EXPECT_EQ(rect->LocalScale(), Vec3(1));
    EXPECT_EQ(text->color, (Color{1, 0.2f, 0.1f, 1}));
}

TEST_F(WastedLabelTest, ALaterKnockOutFadesInAgainFromWhereTheFadeOutStands) {
    KnockOut();
    for (int frame = 0; frame < 4; ++frame) runtime.Frame(0.25);
    Label().show = false; // what the respawn system does
    // Two frames take the fade from 1 down to 0.5, the same speed as fading in.
    runtime.Frame(0.25);
    runtime.Frame(0.25);
    ASSERT_FLOAT_EQ(Label().interpolate, 0.5f);
    KnockOut();
    runtime.Frame(0.25);
    EXPECT_FLOAT_EQ(Label().interpolate, 0.75f) << "not restarted from 0";
}

TEST_F(WastedLabelTest, NoKnockOutOfThePlayerLeavesTheLabelHidden) {
    // A kill event on an entity that is not the player's puppet does not show the label.
    const engine::ecs::Entity bot = World().NewEntity();
    World().Replace(bot, C::PuppetComponent{});
    World().Replace(bot, C::KillEventComponent{});
    runtime.Frame(0.25);
    EXPECT_FALSE(Label().show);
    EXPECT_FLOAT_EQ(Label().interpolate, 0);
}

TEST_F(HudSystemsTest, TheRespawnButtonAsksTheWorldForARespawnOfItsEntityOnly) {
    SceneObject& character = Build("Player", [](SceneObject& o) {
        o.AddComponent<Entity>();
        o.AddComponent<PlayerTagRegistrator>();
    });
    SceneObject& bare = Build("No registrators", [](SceneObject& o) { o.AddComponent<Entity>(); });
    ui::RespawnPlayerButton& button = runtime.CreateObject("Respawn").AddComponent<ui::RespawnPlayerButton>();

    button.Click(); // no keeper: nothing to ask for
    button.entityKeeper = bare.GetComponent<Entity>();
    button.Click(); // a keeper whose entity was never made
    // The click must not create the missing entity as a side effect.
    EXPECT_FALSE(bare.GetComponent<Entity>()->isInitialized);

    const engine::ecs::Entity player = EntityOf(character);
    button.entityKeeper = character.GetComponent<Entity>();
    button.Click();
    // A second click before the next frame must leave one request, not two.
    button.Click();
    EXPECT_TRUE(World().Has<C::RespawnEventComponent>(player));
    // A count over the whole world also shows that the two earlier clicks left no request on
    // another entity.
    EXPECT_EQ(World().Count<C::RespawnEventComponent>(), 1u);
    runtime.Frame(0.25);
    EXPECT_FALSE(World().Has<C::RespawnEventComponent>(player)) << "a one-frame request";
}

} // namespace
} // namespace lurch::game::entities::testing
