// The stick control on a real canvas: pointer events from the UI system, canvas units, the
// range clamp, the pictures and the four events.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/entities/joystick/Joystick.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::entities::testing {
namespace {

using engine::core::SceneObject;
using engine::core::Vec2;
using engine::ui::PointerPhase;
using engine::ui::RectTransform;
using joystick::Joystick;
using tuning::RemoteSettingsValues;

// Drives a Joystick either through the UI system, with platform pointer events, or by calling its
// drag handlers directly. Positions go from window pixels (y down) to screen pixels (y up) and
// then, halved by the canvas scale of 2, to canvas units, in which the stick measures the distance
// from the drag start and clamps it to maxRange. The checks read the stick's public state, its two
// pictures and a journal written by its four events. This height serves to flip y when a pointer
// event is sent.
constexpr float SCREEN_HEIGHT = 1920;

// For direct calls to the drag handlers, which take screen pixels with y up; no flip is needed and
// the drag threshold plays no part.
engine::ui::PointerEventData Pixels(float x, float y) {
    engine::ui::PointerEventData data;
    data.position = {x, y};
    return data;
}

class JoystickControlTest : public ::testing::Test {
protected:
    JoystickControlTest() {
        // These settings are class-wide and outlive a test, so they are reset on both sides:
        // auto-run switched on in one test would hide the pictures in the next.
        RemoteSettingsValues::ResetClassWide();
        ui.SetScreenSize(1080, 1920);
        // With one pixel as the threshold, the 2 pixel moves in the tests are enough to begin a
        // drag.
        ui.SetDragThreshold(1);
        runtime.BeginBatch();
        SceneObject& hud = runtime.CreateObject("Hud");
        canvas = &hud.AddComponent<RectTransform>();
        engine::ui::Canvas& c = hud.AddComponent<engine::ui::Canvas>();
        c.scaleMode = engine::ui::CanvasScaleMode::ConstantPixelSize;
        // Two pixels make one canvas unit, so the 1080 x 1920 screen measures 540 x 960 units.
        c.scaleFactor = 2;
        SceneObject& area = runtime.CreateObject("StickArea", &hud.GetTransform());
        RectTransform& areaRect = area.AddComponent<RectTransform>();
        // Stretched from corner to corner with no extra size, the area covers the whole canvas and
        // catches a touch anywhere on the screen.
        areaRect.anchorMin = {0, 0};
        areaRect.anchorMax = {1, 1};
        areaRect.sizeDelta = {0, 0};
        // Alpha 0: the image is never seen and only gives the area a surface for pointer events to
        // hit.
        area.AddComponent<engine::ui::Image>().color = {1, 1, 1, 0};
        stick = &area.AddComponent<Joystick>();
        stick->maxRange = 150;
        stick->canvasScaler = canvas;
        using engine::core::Ref;
        auto part = [&](const char* name, Ref<RectTransform>& rect, Ref<engine::ui::Image>& img) {
            SceneObject& o = runtime.CreateObject(name, &area.GetTransform());
            rect = &o.AddComponent<RectTransform>();
            // Anchored to the lower left corner of an area that fills the canvas, so
            // anchoredPosition can be compared directly with a position in canvas units.
            rect->anchorMin = rect->anchorMax = {0, 0};
            img = &o.AddComponent<engine::ui::Image>();
            // Otherwise the base or knob under the finger could take the touch meant for the area.
            img->raycastTarget = false;
            // Both start hidden, so Shown() becoming true proves that the stick switched them on.
            img->SetEnabled(false);
        };
        part("Base", stick->tapBackgroundRect, stick->tapBackgroundImg);
        part("Knob", stick->tapStickRect, stick->tapStickImg);
        stick->onBeginDrag.AddListener([this] { journal += "begin "; });
        stick->onDrag.AddListener([this] { journal += "drag "; });
        stick->onEndDrag.AddListener([this] { journal += "end "; });
        stick->onPointerDown.AddListener([this] { journal += "down "; });
        runtime.EndBatch();
        runtime.Frame(1.0 / 60);
        ui.UpdateLayout(); // the canvas takes its scale
    }
    ~JoystickControlTest() override { RemoteSettingsValues::ResetClassWide(); }

    // Screen pixels (y up) to what the platform reports (window pixels, y down).
    void Pointer(PointerPhase phase, float x, float y) { ui.DispatchPointer({0, phase, {x, SCREEN_HEIGHT - y}}); }
    // Shown and Hidden each ask for both pictures, so they aren't opposites: with just one picture
    // on, both are false.
    bool Shown() const { return stick->tapBackgroundImg->Enabled() && stick->tapStickImg->Enabled(); }
    bool Hidden() const { return !stick->tapBackgroundImg->Enabled() && !stick->tapStickImg->Enabled(); }

    // Members are built in this order and destroyed in reverse. The log is there before anything
    // can write to it, and the UI system, which is given the runtime, goes before it.
    engine::core::LogCapture log;
    engine::core::Runtime runtime;
    engine::ui::UiSystem ui{runtime};
    RectTransform* canvas = nullptr;
    Joystick* stick = nullptr;
    std::string journal;
};

TEST_F(JoystickControlTest, WithCanvasScaleTwoAFinger200PixelsAwayIs100CanvasUnits) {
    ASSERT_EQ(canvas->LocalScale().x, 2);
    Pointer(PointerPhase::Down, 400, 600);
    EXPECT_TRUE(stick->isPointerDown);
    Pointer(PointerPhase::Move, 402, 600); // past the drag threshold: the drag begins here
    // The start is where the drag was recognized, 402 / 2 = 201, not where the finger went down,
    // 400 / 2 = 200.
    ASSERT_EQ(stick->beginDragPosition, Vec2(201, 300));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(stick->tapBackgroundRect->anchoredPosition, Vec2(201, 300));
    Pointer(PointerPhase::Move, 602, 600);
    // 602 / 2 = 301, less the start at 201, gives 100 units, which is two thirds of the range of
    // 150.
    EXPECT_EQ(stick->deltaPosition, Vec2(100, 0));
    EXPECT_FLOAT_EQ(stick->value.x, 100.0f / 150);
    EXPECT_FLOAT_EQ(stick->valueMagnitude, 100.0f / 150);
    EXPECT_EQ(stick->tapStickRect->anchoredPosition, Vec2(301, 300));
    EXPECT_EQ(stick->tapBackgroundRect->anchoredPosition, Vec2(201, 300)) << "the base stays where the drag began";
    Pointer(PointerPhase::Up, 602, 600);
    EXPECT_FALSE(stick->isPointerDown);
    EXPECT_EQ(stick->value, Vec2(0, 0));
    EXPECT_EQ(stick->valueMagnitude, 0);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(stick->dragPosition, Vec2(301, 300)) << "positions keep their values after the release";
    // The move that passes the threshold raises both begin and drag; the second move adds the
    // other drag.
    EXPECT_EQ(journal, "down begin drag drag end ");
}

// One drag and its expected result. The offset is multiplied by the range of 150, so an offset no
// longer than 1 should come back unchanged as the value.
struct ClampCase {
    Vec2 offset; // canvas units from the drag start, in units of maxRange
    Vec2 value;
    float magnitude;
};

// For the offset (-3, 4) the length is 5, so the value becomes (-0.6, 0.8) with magnitude 1, and
// the knob stops at (100 - 90, 200 + 120) = (10, 320).
TEST_F(JoystickControlTest, TheKnobStaysWithinMaxRangeOfTheDragStart) {
    const ClampCase cases[] = {
        {{3, 0}, {1, 0}, 1},
        {{0.3f, 0.4f}, {0.3f, 0.4f}, 0.5f},
        {{0, -0.7f}, {0, -0.7f}, 0.7f},
        {{-3, 4}, {-0.6f, 0.8f}, 1}, // longer than the range: scaled down along its direction
        {{0, 0}, {0, 0}, 0},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y));
        // Begins anew for each case without a release, which moves the start back to the same
        // point.
        stick->OnBeginDrag(Pixels(200, 400)); // (100, 200) in canvas units
        // Times 150 gives canvas units, times 2 gives pixels. The offset (0.3, 0.4) lands on pixel
        // (290, 520), or (145, 260) in units: 75 units from the start, half the range.
        stick->OnDrag(Pixels(200 + c.offset.x * 150 * 2, 400 + c.offset.y * 150 * 2));
        EXPECT_NEAR(stick->value.x, c.value.x, 1e-5f);
        EXPECT_NEAR(stick->value.y, c.value.y, 1e-5f);
        EXPECT_NEAR(stick->valueMagnitude, c.magnitude, 1e-5f);
        EXPECT_NEAR(stick->dragPosition.x, 100 + c.value.x * 150, 1e-3f);
        EXPECT_NEAR(stick->dragPosition.y, 200 + c.value.y * 150, 1e-3f);
        EXPECT_EQ(stick->tapStickRect->anchoredPosition, stick->dragPosition);
    }
}

TEST_F(JoystickControlTest, AReleaseWithoutAnEventCentresTheStickAndSaysSo) {
    stick->OnBeginDrag(Pixels(100, 100));
    stick->OnDrag(Pixels(400, 100));
    ASSERT_TRUE(Shown());
    // The overload without event data, for callers that let go of the stick with no pointer
    // involved.
    stick->OnEndDrag();
    EXPECT_EQ(stick->value, Vec2(0, 0));
    EXPECT_EQ(stick->valueMagnitude, 0);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(journal, "begin drag end ");
    // Scene listeners reach it by name too.
    ASSERT_TRUE(engine::core::Reflect::Invoke(*stick, "OnEndDrag"));
    // The stick was already released, and the end event is still raised again: listeners must bear
    // a repeated end.
    EXPECT_EQ(journal, "begin drag end end ");
}

// Auto-run hides the pictures and nothing else; position and value are worked out as usual.
TEST_F(JoystickControlTest, UnderAutoRunTheStickSteersUnseen) {
    RemoteSettingsValues::MAN_AUTO_RUN = true;
    Pointer(PointerPhase::Down, 400, 600);
    Pointer(PointerPhase::Move, 402, 600);
    Pointer(PointerPhase::Move, 402, 900);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(stick->tapStickRect->anchoredPosition, Vec2(201, 450));
    // From 300 up to 900 / 2 = 450 is 150 units, exactly the full range.
    EXPECT_FLOAT_EQ(stick->value.y, 1);
}

// The pointer never passes the threshold, so no drag begins and the release raises no end event
// either.
TEST_F(JoystickControlTest, APressThatNeverBecomesADragOnlyMarksThePointerDown) {
    Pointer(PointerPhase::Down, 500, 500);
    EXPECT_TRUE(stick->isPointerDown);
    EXPECT_EQ(stick->value, Vec2(0, 0));
    EXPECT_TRUE(Hidden());
    Pointer(PointerPhase::Up, 500, 500);
    EXPECT_FALSE(stick->isPointerDown);
    EXPECT_EQ(journal, "down ");
}

// The release keeps beginDragPosition, so a late step still has a start to measure from: 160 / 2 -
// 50 = 30 units, and 30 / 150 = 0.2.
TEST_F(JoystickControlTest, ADragStepWhileReleasedMeasuresFromTheLastDragStart) {
    stick->OnBeginDrag(Pixels(100, 100)); // (50, 50)
    stick->OnEndDrag();
    stick->OnDrag(Pixels(160, 100));
    EXPECT_EQ(stick->deltaPosition, Vec2(30, 0));
    EXPECT_FLOAT_EQ(stick->value.x, 0.2f);
}

// Uses a bare object instead of the fixture, leaving the range at 0 and the canvas and pictures
// unset. Both gaps must be logged, and the handlers must still work.
TEST(JoystickSceneData, ARangeThatIsNotPositiveIsReportedAndCannotDeflect) {
    engine::core::LogCapture log;
    engine::core::Runtime runtime;
    Joystick& stick = runtime.CreateObject("Stick").AddComponent<Joystick>();
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(log.Contains("Joystick on Stick: maxRange 0"));
    EXPECT_TRUE(log.Contains("canvasScaler is not set"));
    stick.OnBeginDrag(Pixels(10, 10));
    stick.OnDrag(Pixels(50, 10));
    EXPECT_EQ(stick.value, Vec2(0, 0)) << "not the infinities of a division by 0";
    EXPECT_EQ(stick.valueMagnitude, 0);
    stick.OnEndDrag(); // without any part set: nothing to hide, nothing fails
}

// The middle of the screen is at 540 pixels. Touches start at 200 or 900 and end 150 further
// right, at 350 or 1050, so none crosses to the other half.
TEST_F(JoystickControlTest, AStickKeptToOneSideTakesNoTouchFromTheOther) {
    struct Case {
        joystick::StickSide side;
        float x; // pixels on a 1080 wide screen
        bool taken;
    };
    const Case cases[] = {
        {joystick::StickSide::Anywhere, 200, true}, {joystick::StickSide::Anywhere, 900, true},
        {joystick::StickSide::Left, 200, true},     {joystick::StickSide::Left, 900, false},
        {joystick::StickSide::Right, 200, false},   {joystick::StickSide::Right, 900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.side)) + " at " + std::to_string(c.x));
        // The second argument chooses a fixed base; false keeps it floating, so the pictures
        // appear only while a touch is accepted.
        stick->SetLayout(c.side, false);
        journal.clear();
        Pointer(PointerPhase::Down, c.x, 600);
        Pointer(PointerPhase::Move, c.x + 2, 600); // the drag begins
        Pointer(PointerPhase::Move, c.x + 150, 600);
        EXPECT_EQ(stick->isPointerDown, c.taken);
        EXPECT_EQ(stick->valueMagnitude > 0, c.taken);
        EXPECT_EQ(Shown(), c.taken);
        Pointer(PointerPhase::Up, c.x + 150, 600);
        // A refused touch raises nothing at all, not even the down event, from press to release.
        EXPECT_EQ(journal, c.taken ? "down begin drag drag end " : "") << "no event reaches the runner";
        EXPECT_FALSE(stick->isPointerDown);
    }
}

// Pointer 0 steers on the left half while pointer 1 goes through a full press, drag and release on
// the right. If the stick didn't tell the two apart, the second release would centre it.
TEST_F(JoystickControlTest, AThumbRestingOnTheOtherSideNeitherSteersNorLetsGo) {
    stick->SetLayout(joystick::StickSide::Left, false);
    Pointer(PointerPhase::Down, 200, 600);
    Pointer(PointerPhase::Move, 202, 600);
    Pointer(PointerPhase::Move, 300, 600);
    // The value after moving from 202 to 300 pixels: 49 units of 150, about 0.33 to the right.
    const Vec2 held = stick->value;
    ASSERT_GT(held.x, 0);
    auto other = [&](PointerPhase phase, float x) { ui.DispatchPointer({1, phase, {x, SCREEN_HEIGHT - 700}}); };
    other(PointerPhase::Down, 900);
    other(PointerPhase::Move, 902);
    // Still right of the middle at 540, so this thumb stays on its own side throughout.
    other(PointerPhase::Move, 700);
    other(PointerPhase::Up, 700);
    EXPECT_TRUE(stick->isPointerDown) << "the steering thumb still holds the stick";
    EXPECT_EQ(stick->value, held);
    EXPECT_TRUE(Shown());
    Pointer(PointerPhase::Up, 300, 600);
    EXPECT_FALSE(stick->isPointerDown);
}

// With a fixed base the drag is measured from the centre of the base and not from the touch, so
// the stick can lean fully on the very first step.
TEST_F(JoystickControlTest, AFixedBaseStaysLowOnItsSideAndTheKnobLeansTowardsTheFinger) {
    stick->SetLayout(joystick::StickSide::Left, true);
    runtime.Frame(1.0 / 60);
    // 540 x 960 canvas units; the base is 100 units across.
    const Vec2 centre = joystick::FixedBaseCentre(joystick::StickSide::Left, {540, 960}, 50);
    EXPECT_EQ(stick->tapBackgroundRect->anchoredPosition, centre);
    EXPECT_TRUE(Shown()) << "shown before any touch";

    Pointer(PointerPhase::Down, 400, 600);
    Pointer(PointerPhase::Move, 402, 600);
    EXPECT_EQ(stick->beginDragPosition, centre) << "not where the finger went down";
    EXPECT_EQ(stick->tapBackgroundRect->anchoredPosition, centre);
    // The finger is at (201, 300) in canvas units, above and to the right of the centre and beyond
    // the range of 150, so the value is clamped to length 1 with both parts positive.
    EXPECT_FLOAT_EQ(stick->valueMagnitude, 1) << "the finger is far from the base: full lean at once";
    EXPECT_GT(stick->value.x, 0);
    EXPECT_GT(stick->value.y, 0);
    Pointer(PointerPhase::Up, 402, 600);
    EXPECT_TRUE(Shown()) << "the base stays after the release";
    EXPECT_EQ(stick->tapStickRect->anchoredPosition, centre) << "the knob back on the base";
    EXPECT_EQ(stick->value, Vec2(0, 0));

    stick->SetLayout(joystick::StickSide::Left, false);
    // No frame runs in between: SetLayout itself has to hide the pictures when no touch holds the
    // stick.
    EXPECT_TRUE(Hidden()) << "a floating stick shows only while held";
}

} // namespace
} // namespace lurch::game::entities::testing
