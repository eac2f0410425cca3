// The stick on the entity side: UIEventDataSender's one-frame records and the three stick
// systems, through the real "UpdateSystems".
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/entities/TagRegistrators.h"
#include "tests/game/entities/CharacterFixture.h"

namespace lurch::game::entities::testing {
namespace {

using engine::core::SceneObject;
using engine::core::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;

// Callbacks are delivered by hand, frames are run, and the joystick component, the pictures and
// their positions are checked against numbers worked out from the input. A drag helper called
// between runs leaves a record on the stick's entity, and the next Run turns that record into
// positions and a value. Tests that look at the canvas scale or the pictures start with
// AddUiStick; those that need raw pixels use the fixture's AddStick. Either must come before the
// drag helpers, since they need a stick to talk to.
class StickSystemsTest : public CharacterSceneTest {
protected:
    // A stick with its canvas (scale 2) and pictures, registered as a scene would.
    void AddUiStick(float maxRange = 150) {
        // The RectTransform is added here because the registrator's references are fetched from
        // these objects by GetComponent further down.
        auto element = [&](const char* name) -> SceneObject& {
            SceneObject& o = runtime.CreateObject(name);
            o.AddComponent<RectTransform>();
            return o;
        };
        SceneObject& canvasObject = element("Canvas");
        canvas = canvasObject.GetComponent<RectTransform>();
        // A scale of 2 halves screen pixels on their way to canvas units, so a press at (400, 600)
        // becomes (200, 300).
        canvas->SetLocalScale({2, 2, 1}); // what the canvas scaler writes
        SceneObject& base = element("Base");
        baseImage = &base.AddComponent<Image>();
        SceneObject& knob = element("Knob");
        knobImage = &knob.AddComponent<Image>();
        // Both pictures start hidden, so finding them shown after a drag start proves that a
        // system enabled them.
        baseImage->SetEnabled(false);
        knobImage->SetEnabled(false);
        baseRect = base.GetComponent<RectTransform>();
        knobRect = knob.GetComponent<RectTransform>();
        SceneObject& stick = Build("Stick", [&](SceneObject& o) {
            o.AddComponent<Entity>();
            JoystickComponentRegistrator& r = o.AddComponent<JoystickComponentRegistrator>();
            r.maxRange = maxRange;
            r.canvasScaler = canvas;
            r.tapBackgroundRect = baseRect;
            r.tapBackgroundImg = baseImage;
            r.tapStickRect = knobRect;
            r.tapStickImg = knobImage;
            sender = &o.AddComponent<joystick::UIEventDataSender>();
        });
        // The entity is looked up once Build has returned, when the callback above has added the
        // Entity and its registrator.
        stickEntity = EntityOf(stick);
    }

    // These stay null in a test that calls AddStick instead of AddUiStick, so such a test must not
    // dereference them.
    RectTransform* canvas = nullptr;
    RectTransform* baseRect = nullptr;
    RectTransform* knobRect = nullptr;
    Image* baseImage = nullptr;
    Image* knobImage = nullptr;
};

TEST_F(StickSystemsTest, ADragIsAppliedInCanvasUnitsWithThePicturesShownThenHidden) {
    AddUiStick();
    BeginDrag(400, 600);
    Run();
    EXPECT_EQ(Stick().beginDragPosition, Vec2(200, 300));
    EXPECT_EQ(baseRect->anchoredPosition, Vec2(200, 300));
    EXPECT_EQ(knobRect->anchoredPosition, Vec2(200, 300));
    EXPECT_TRUE(baseImage->Enabled() && knobImage->Enabled());

    Drag(600, 600); // 200 px: 100 canvas units
    Run();
    EXPECT_EQ(Stick().deltaPosition, Vec2(100, 0));
    // 100 canvas units out of a range of 150 give a value of two thirds.
    EXPECT_FLOAT_EQ(Stick().value.x, 100.0f / 150);
    // The knob moves to the start plus the offset, 200 + 100, while the base stays where the drag
    // began.
    EXPECT_EQ(knobRect->anchoredPosition, Vec2(300, 300));
    EXPECT_EQ(baseRect->anchoredPosition, Vec2(200, 300));

    // 900 pixels are 450 canvas units, so the value is cut to 1 and the knob stops at 300 + 150 =
    // 450.
    Drag(400, 600 + 3 * 300); // three ranges up: held at the range
    Run();
    EXPECT_EQ(Stick().value, Vec2(0, 1));
    EXPECT_EQ(Stick().valueMagnitude, 1);
    EXPECT_EQ(knobRect->anchoredPosition, Vec2(200, 450));

    EndDrag();
    Run();
    EXPECT_EQ(Stick().value, Vec2(0, 0));
    EXPECT_EQ(Stick().valueMagnitude, 0);
    EXPECT_FALSE(baseImage->Enabled() || knobImage->Enabled());
    // The position kept is the clamped one: the raw pointer would be at 1500 / 2 = 750.
    EXPECT_EQ(Stick().dragPosition, Vec2(200, 450)) << "the release leaves the positions";
}

TEST_F(StickSystemsTest, TwoDragStepsBetweenRunsLeaveOneRecordWithTheLaterEvent) {
    AddUiStick();
    BeginDrag(400, 600);
    Run();
    Drag(500, 600);
    Drag(420, 640);
    // The second callback replaces the first one's record instead of adding another, so the step
    // to (500, 600) is lost on purpose.
    EXPECT_EQ(World().Count<C::DragHandlerComponent>(), 1u);
    // The record still holds screen pixels; the halving to (210, 320) happens during the run.
    EXPECT_EQ(Get<C::DragHandlerComponent>(stickEntity).eventData->position, Vec2(420, 640));
    Run();
    EXPECT_EQ(Stick().dragPosition, Vec2(210, 320));
    EXPECT_FALSE(Has<C::DragHandlerComponent>(stickEntity)) << "gone after the run";
}

TEST_F(StickSystemsTest, BeginDragAndEndDeliveredBeforeOneRunAreAppliedInThatOrder) {
    AddUiStick();
    // Delivered in reverse, so a result that followed the order of arrival would fail the checks
    // below.
    EndDrag();
    Drag(800, 600);
    BeginDrag(400, 600); // the callbacks' order does not matter; the systems' does
    Run();
    EXPECT_EQ(Stick().beginDragPosition, Vec2(200, 300));
    // The pointer is at 800 / 2 = 400, which is 200 from the start and over the range of 150, so
    // the position is held at 200 + 150 = 350.
    EXPECT_EQ(Stick().dragPosition, Vec2(350, 300)) << "clamped from the new drag start";
    EXPECT_EQ(Stick().value, Vec2(0, 0)) << "released last";
    EXPECT_FALSE(baseImage->Enabled() || knobImage->Enabled());
}

TEST_F(StickSystemsTest, AnEmptyEventIsSkippedAndUnsetPartsAreLeftAlone) {
    AddStick(100); // no canvas, no pictures: raw pixels
    BeginDrag(10, 10);
    Drag(40, 50);
    Run();
    EXPECT_EQ(Stick().beginDragPosition, Vec2(10, 10));
    // (40, 50) minus (10, 10) is (30, 40), whose length is 50: half of the range of 100.
    EXPECT_EQ(Stick().deltaPosition, Vec2(30, 40));
    EXPECT_FLOAT_EQ(Stick().valueMagnitude, 0.5f);

    // A copy is needed, because the run below works on the live component.
    const C::JoystickComponent before = Stick();
    // The records are put in the world directly, past the sender, to give the systems a record
    // whose event is absent. The old positions and value must survive it.
    World().Replace(stickEntity, C::BeginDragHandlerComponent{std::nullopt});
    World().Replace(stickEntity, C::DragHandlerComponent{std::nullopt});
    Run();
    EXPECT_EQ(Stick().beginDragPosition, before.beginDragPosition);
    EXPECT_EQ(Stick().dragPosition, before.dragPosition);
    EXPECT_EQ(Stick().value, before.value);
}

// The drag is 70 pixels long, and dividing by a range of 0 would give infinity or NaN. Either
// would fail these comparisons with 0.
TEST_F(StickSystemsTest, ARangeThatIsNotPositiveLeavesTheStickCentred) {
    AddStick(0);
    BeginDrag(10, 10);
    Drag(80, 10);
    Run();
    EXPECT_EQ(Stick().value, Vec2(0, 0));
    EXPECT_EQ(Stick().valueMagnitude, 0);
}

TEST_F(StickSystemsTest, TheSenderDropsCallbacksWithNowhereToGo) {
    // No Entity on its object.
    SceneObject& loose = Build("Loose", [](SceneObject& o) { o.AddComponent<joystick::UIEventDataSender>(); });
    loose.GetComponent<joystick::UIEventDataSender>()->OnDrag(At(1, 2));
    EXPECT_TRUE(Entities::worldIsNull()) << "dropping a callback builds no world";
    // An Entity that no registrator initialised.
    SceneObject& bare = Build("Bare", [](SceneObject& o) {
        o.AddComponent<Entity>();
        o.AddComponent<joystick::UIEventDataSender>();
    });
    bare.GetComponent<joystick::UIEventDataSender>()->OnBeginDrag(At(1, 2));
    EXPECT_TRUE(Entities::worldIsNull());
    // Dropping the callback must not initialise the entity as a side effect either.
    EXPECT_FALSE(bare.GetComponent<Entity>()->isInitialized);

    // A registered stick whose world has been torn down.
    AddStick();
    // The stick gets a full frame with a living world first, so what follows is about losing that
    // world and not about lacking one from the start.
    Run();
    DestroyNow(*runtime.Find("Entities"));
    ASSERT_TRUE(Entities::worldIsNull());
    // The stick's own object outlives the world, so its callbacks can still arrive; they must not
    // bring a new world into being.
    Drag(5, 5);
    EndDrag();
    EXPECT_TRUE(Entities::worldIsNull());
}

} // namespace
} // namespace lurch::game::entities::testing
