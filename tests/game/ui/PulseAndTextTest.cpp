// The icon pulse (phases, followers, offsets in screen units, scale) and the cycling text.
#include <map>
#include <string>

#include "game/settings/Comfort.h"
#include "game/ui/TextAnimation.h"
#include "game/ui/UIPulsation.h"
#include "tests/game/ui/ScreenFixture.h"

namespace lurch::game::ui::test {
namespace {

using engine::animation::Curve;

// These tests set curves, phases or flags on a component, step the runtime, and read back the
// rectangle, phase or text that results. Pulses are checked to run in real time, so they go on at
// time scale 0, while the cycling text follows game time and stops there. A following pulse takes
// its phase from its leader instead of its own speeds.
class UIPulsationTest : public ScreenFixture {
protected:
    // Gives the object a pulse with a rest position of (10, 20), which is not zero, so a test can
    // tell an offset added to the rest position from one written as the position itself. The
    // fields are filled within the batch, before any frame runs.
    UIPulsation& Pulse(SceneObject& o) {
        runtime.BeginBatch();
        UIPulsation& p = o.AddComponent<UIPulsation>();
        p.rectTransform = &Rect(o);
        p.originalPos = {10, 20};
        runtime.EndBatch();
        return p;
    }
    SceneObject& icon = Element("Icon");
};

TEST_F(UIPulsationTest, OffsetsAreMeasuredInTheScreenSizeItsTypeNames) {
    struct Case {
        AmplitudeType type;
        Vec2 offset;
    };
    // A 1080 x 1920 screen, amplitudes 0.1, curves holding x 1 and y 0.5.
    const Case cases[] = {{AmplitudeType::WidthAndHeight, {108, 96}},
                          {AmplitudeType::OnlyWidth, {108, 54}},
                          {AmplitudeType::OnlyHeight, {192, 96}}};
    UIPulsation& pulse = Pulse(icon);
    pulse.animationCurveX = Curve::Constant(1);
    pulse.animationCurveY = Curve::Constant(0.5f);
    // The type is switched on the same live component, so it has to be read again each frame. With
    // OnlyHeight, x is 10 + 1 * 0.1 * 1920 = 202 and y is 20 + 0.5 * 0.1 * 1920 = 116.
    for (const Case& c : cases) {
        pulse.amplitudeType = c.type;
        runtime.Frame(FRAME);
        EXPECT_NEAR(Rect(icon).anchoredPosition.x, 10 + c.offset.x, 1e-3f) << int(c.type);
        EXPECT_NEAR(Rect(icon).anchoredPosition.y, 20 + c.offset.y, 1e-3f) << int(c.type);
    }
}

TEST_F(UIPulsationTest, ScaleBreathesInRealTimeAndAnIgnoredRestPositionLeavesThePlaceAlone) {
    UIPulsation& pulse = Pulse(icon);
    pulse.scaleCurve = Curve::Linear(0, 0, 1, 1);
    pulse.amplitudeScale = 0.5f;
    pulse.ignoreOriginalPos = true;
    // This curve would push x by its full amplitude; it is set so that an unchanged position
    // proves the ignore flag and not a missing curve.
    pulse.animationCurveX = Curve::Constant(1);
    Rect(icon).anchoredPosition = {-7, 3};
    runtime.GetTime().timeScale = 0;
    Seconds(0.5);
    EXPECT_NEAR(Rect(icon).LocalScale().x, 1.25f, 0.01f) << "half a cycle of 0..0.5 in a frozen game";
    EXPECT_EQ(Rect(icon).LocalScale().x, Rect(icon).LocalScale().z);
    EXPECT_EQ(Rect(icon).anchoredPosition, Vec2(-7, 3));

    pulse.SetAmplitudeScale(0);
    runtime.Frame(FRAME);
    EXPECT_FLOAT_EQ(Rect(icon).LocalScale().y, 1) << "amplitude 0 switches the pulse off";
}

TEST_F(UIPulsationTest, WithFlashingReducedAPulseKeepsAQuarterOfItsSize) {
    UIPulsation& pulse = Pulse(icon);
    pulse.scaleCurve = Curve::Constant(1);
    pulse.animationCurveX = Curve::Constant(1);
    pulse.amplitudeScale = 0.4f;
    pulse.amplitudeX = 0.1f; // 108 pixels of a 1080 wide screen
    // The setting changes between frames while the pulse stays the same, so both sizes come from
    // one component. At full share the scale is 1.4 and x is 118; the reduced share multiplies the
    // offset and the part of the scale above 1, not the rest values.
    for (bool reduce : {false, true}) {
        settings::Comfort::SetReduceFlashing(reduce);
        runtime.Frame(FRAME);
        const float share = reduce ? settings::Comfort::REDUCED_FLASH_SHARE : 1.0f;
        EXPECT_NEAR(Rect(icon).LocalScale().x, 1 + 0.4f * share, 1e-4f) << reduce;
        EXPECT_NEAR(Rect(icon).anchoredPosition.x, 10 + 108 * share, 1e-3f) << reduce;
    }
    // The setting is static and outlives the fixture, so it is put back for the tests that follow.
    settings::Comfort::SetReduceFlashing(false);
}

TEST_F(UIPulsationTest, APhasePastTheEndRestartsFromZeroWhileAFollowerWrapsHalfACycleAway) {
    SceneObject& second = Element("Second");
    UIPulsation& leader = Pulse(icon);
    UIPulsation& follower = Pulse(second);
    follower.desync = &leader;
    follower.desyncOffset = 0.5f;
    follower.speedX = 7; // a follower's own speeds do not count
    leader.scaleCurve = follower.scaleCurve = Curve::Smooth({{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, -1}, {1, 0}}, false);

    // The follower's phase is the leader's plus 0.5, so 0.2 gives 0.7. Its own speed of 7 would
    // have brought it to 1.4 by now.
    Seconds(0.2);
    EXPECT_NEAR(leader.timerX, 0.2f, 1e-3f);
    EXPECT_NEAR(follower.timerX, 0.7f, 1e-3f);
    Seconds(0.55);
    EXPECT_NEAR(leader.timerScale, 0.75f, 1e-3f);
    EXPECT_NEAR(follower.timerScale, 0.25f, 1e-3f) << "1.25 less one cycle";
    EXPECT_NEAR(leader.LastScale(), 0.9f, 1e-3f);
    EXPECT_NEAR(follower.LastScale(), 1.1f, 1e-3f) << "in opposite phase";

    // One more frame takes 0.995 past 1. The follower then reads exactly 0 + 0.5, which shows that
    // it uses the leader's phase from the same frame; the old 0.995 would have given 0.495.
    leader.timerX = 0.995f;
    runtime.Frame(FRAME);
    EXPECT_FLOAT_EQ(leader.timerX, 0) << "reset to the start, not wrapped";
    EXPECT_FLOAT_EQ(follower.timerX, 0.5f);
}

TEST_F(UIPulsationTest, TheRestPositionCanBeTakenEachTimeThePulseIsEnabled) {
    UIPulsation& pulse = Pulse(icon);
    pulse.setOriginalPosOnEnable = true;
    // Disabling first makes the later call a real change of state. The position is compared with
    // no frame in between, so it has to be taken inside SetEnabled.
    pulse.SetEnabled(false);
    Rect(icon).anchoredPosition = {300, -40};
    pulse.SetEnabled(true);
    EXPECT_EQ(pulse.originalPos, Vec2(300, -40));
}

class TextAnimationTest : public ScreenFixture {
protected:
    TextAnimationTest() {
        runtime.BeginBatch();
        anim.textCom = &text;
        anim.minimalText = "LOADING";
        anim.animatedText = {"", ".", ".."};
        anim.speed = 1;
        runtime.EndBatch();
    }
    // The order of these members matters: the text and the animation are added to the label while
    // the members are being initialised, before the constructor body links them.
    SceneObject& label = Element("Label");
    engine::ui::Text& text = label.AddComponent<engine::ui::Text>();
    TextAnimation& anim = label.AddComponent<TextAnimation>();
};

TEST_F(TextAnimationTest, EachEndingShowsForAThirdOfACycleInGameTime) {
    std::map<std::string, int> frames;
    // Sixty frames make one cycle at speed 1, so three endings get 20 frames each, with one frame
    // of play for rounding at the borders.
    for (int i = 0; i < 60; ++i) {
        runtime.Frame(FRAME);
        ++frames[text.text];
    }
    ASSERT_EQ(frames.size(), 3u);
    for (const char* s : {"LOADING", "LOADING.", "LOADING.."}) EXPECT_NEAR(frames[s], 20, 1) << s;

    std::string shown = text.text;
    runtime.GetTime().timeScale = 0;
    Seconds(0.5);
    EXPECT_EQ(text.text, shown) << "a frozen game holds the text";

    anim.animatedText.clear();
    // Time runs again here, so the unchanged text is due to the empty list and not to the freeze.
    runtime.GetTime().timeScale = 1;
    Frames(3);
    EXPECT_EQ(text.text, shown) << "no endings: nothing to show, nothing to break";
}

} // namespace
} // namespace lurch::game::ui::test
