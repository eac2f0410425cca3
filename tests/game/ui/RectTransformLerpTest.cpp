// The show/hide motion of the panels: where it starts and ends, its four events and their
// order, taking over mid-way, real time in a frozen game, the clamp of overshooting curves,
// deactivation, the further hidden layouts and the instant jumps.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/ui/RectTransformLerp.h"
#include "tests/game/ui/ScreenFixture.h"

namespace lurch::game::ui::test {
namespace {

// The tests move one panel between copies of these layouts and watch where it is and which events
// have fired. The fields are the two anchors, the pivot, the position and the size difference.
// From the hidden to the shown layout the bottom anchor goes from -1 to 0, so anchorMin.y serves
// as the measure of progress, with -0.5 as half-way on a linear curve.
const Layout SHOWN{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}};
const Layout HIDDEN{{0, -1}, {1, 0}, {0.5f, 1}, {0, -20}, {-100, -100}};
// Differs from both other layouts in its anchors, pivot and position, so a panel that lands on the
// wrong reference fails the comparison.
const Layout SIDE{{1, 0}, {2, 1}, {0, 0.5f}, {40, 0}, {-200, -100}};

class RectTransformLerpTest : public ScreenFixture {
protected:
    RectTransformLerpTest() {
        runtime.BeginBatch();
        lerp.rectTransform = &Rect(panel);
        lerp.showPos = &Rect(shownRef);
        lerp.hidePos = &Rect(hiddenRef);
        // One further hidden layout with its own time of 0.25 seconds, half of hideTime, so a test
        // can tell which of the two was used. Index 0 is the only valid one.
        lerp.additionalPositions = {{&Rect(sideRef), 0.25f}};
        lerp.showTime = 0.5f;
        lerp.hideTime = 0.5f;
        lerp.hide = true;
        runtime.EndBatch();
        lerp.onShowLerpStarted.AddListener([this] { Note("show started"); });
        lerp.onShowLerpEnded.AddListener([this] { Note("show ended"); });
        lerp.onHideLerpStarted.AddListener([this] { Note("hide started"); });
        lerp.onHideLerpEnded.AddListener([this] { Note("hide ended"); });
        runtime.Frame(FRAME);
    }

    // Records the event with the panel's bottom anchor at that moment.
    void Note(const std::string& what) {
        journal.push_back(what);
        anchorAtEvent.push_back(Rect(panel).anchorMin.y);
    }

    // Anchors and pivot have to match exactly, while positions and sizes get a small tolerance.
    // Scale is not compared. The trace text tells which of several calls in a test failed.
    static void ExpectLayout(const RectTransform& r, const RectTransform& ref, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(r.anchorMin, ref.anchorMin);
        EXPECT_EQ(r.anchorMax, ref.anchorMax);
        EXPECT_EQ(r.pivot, ref.pivot);
        EXPECT_NEAR(r.anchoredPosition.x, ref.anchoredPosition.x, 1e-3f);
        EXPECT_NEAR(r.anchoredPosition.y, ref.anchoredPosition.y, 1e-3f);
        EXPECT_NEAR(r.sizeDelta.x, ref.sizeDelta.x, 1e-3f);
        EXPECT_NEAR(r.sizeDelta.y, ref.sizeDelta.y, 1e-3f);
    }

    // The references and the panel are created before the component, and the constructor body then
    // links them. The panel starts on a copy of the hidden layout, in line with hide being true.
    SceneObject& shownRef = Element("ShowPos", SHOWN);
    SceneObject& hiddenRef = Element("HidePos", HIDDEN);
    SceneObject& sideRef = Element("SidePos", SIDE);
    SceneObject& panel = Element("Panel", HIDDEN);
    RectTransformLerp& lerp = panel.AddComponent<RectTransformLerp>();
    std::vector<std::string> journal;
    std::vector<float> anchorAtEvent;
};

TEST_F(RectTransformLerpTest, ShowRunsOnceFromTheHiddenLayoutToTheShownOneAlongTheCurve) {
    lerp.Show();
    lerp.Show();
    EXPECT_EQ(journal, std::vector<std::string>{"show started"}) << "a second Show neither restarts nor fires";
    EXPECT_FLOAT_EQ(anchorAtEvent[0], -1) << "the started event sees the first step, at the hidden layout";
    // The half second takes 30 frames. After 14 the anchor is near -1 + 14/30 = -0.53, after 28
    // the motion is still under way, and after 32 it is done.
    Frames(14);
    EXPECT_NEAR(Rect(panel).anchorMin.y, -0.5f, 0.04f) << "half-way after half the time on a linear curve";
    EXPECT_TRUE(lerp.IsMoving());
    Frames(14);
    EXPECT_EQ(journal.size(), 1u) << "not there before its time";
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"show started", "show ended"}));
    ExpectLayout(Rect(panel), Rect(shownRef), "shown");
    EXPECT_FALSE(lerp.hide);
    EXPECT_FALSE(lerp.IsMoving());
}

TEST_F(RectTransformLerpTest, HideMidShowDropsTheShowEndAndStartsFromTheFullShownLayout) {
    lerp.Show();
    // The panel is about a third of the way here, with its anchor near -0.67, so the 0 seen by the
    // hide event can come only from a jump to the shown layout.
    Frames(10);
    lerp.Hide();
    ASSERT_EQ(journal, (std::vector<std::string>{"show started", "hide started"}));
    EXPECT_FLOAT_EQ(anchorAtEvent[1], 0) << "the hide jumps to the shown layout, not from where the panel was";
    Seconds(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"show started", "hide started", "hide ended"}));
    ExpectLayout(Rect(panel), Rect(hiddenRef), "hidden");

    lerp.Show(); // and back again once hidden
    Seconds(1);
    EXPECT_EQ(journal.back(), "show ended");
    ExpectLayout(Rect(panel), Rect(shownRef), "shown again");
}

TEST_F(RectTransformLerpTest, ZeroDurationLandsAndEndsBeforeTheStartedEventOfTheSameCall) {
    // The started event fires after the first step has been applied. With no duration that first
    // step is also the last, so the end is reported first; listeners cannot rely on the start
    // coming before the end.
    lerp.showTime = 0;
    lerp.Show();
    EXPECT_EQ(journal, (std::vector<std::string>{"show ended", "show started"}));
    ExpectLayout(Rect(panel), Rect(shownRef), "at once");
    EXPECT_FALSE(lerp.IsMoving());
}

TEST_F(RectTransformLerpTest, MovesInRealTimeInAFrozenGameAndHoldsTheEndsOfAnOvershootingCurve) {
    // Unclamped, this curve would take the anchor from -1.5 at its first key up to 0.6 at its
    // second.
    lerp.showCurve = engine::animation::Curve({{0, -0.5f, 0, 0}, {0.3f, 1.6f, 0, 0}, {1, 1, 0, 0}});
    runtime.GetTime().timeScale = 0;
    lerp.Show();
    // Both start values lie outside the range from -1 to 0, so the first frame replaces them.
    float lowest = 1, highest = -2;
    for (int i = 0; i < 40; ++i) {
        runtime.Frame(FRAME);
        lowest = std::min(lowest, Rect(panel).anchorMin.y);
        highest = std::max(highest, Rect(panel).anchorMin.y);
    }
    EXPECT_EQ(journal.back(), "show ended") << "real time runs on while the game stands still";
    EXPECT_FLOAT_EQ(lowest, -1) << "a curve below 0 holds the hidden layout";
    EXPECT_FLOAT_EQ(highest, 0) << "a curve above 1 holds the shown layout";
}

TEST_F(RectTransformLerpTest, DeactivationStopsTheMotionAndAShowActivatesTheObjectUnlessTold) {
    lerp.Show();
    Frames(5);
    panel.SetActive(false);
    // Twice the length of the motion, so an end that was merely delayed would have arrived by now.
    Seconds(1);
    EXPECT_EQ(journal, std::vector<std::string>{"show started"}) << "a stopped motion never ends";
    EXPECT_FALSE(lerp.IsMoving());

    lerp.Hide(); // the hidden object comes back to play its motion
    EXPECT_TRUE(panel.ActiveSelf());
    Seconds(1);
    EXPECT_EQ(journal.back(), "hide ended");

    panel.SetActive(false);
    // With the flag off, Show still records the request by clearing hide, but no motion runs. From
    // then on hide tells what was asked for and not where the panel is.
    lerp.activateObjectIfDisabled = false;
    lerp.Show();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(lerp.hide);
    Seconds(1);
    ExpectLayout(Rect(panel), Rect(hiddenRef), "an inactive panel stays where it was");
}

TEST_F(RectTransformLerpTest, FurtherHiddenLayoutsUseTheirOwnTimeAndBadIndicesAreIgnored) {
    // No duration puts the panel at the shown layout at once; the journal is then cleared so that
    // it holds just the events of the hide.
    lerp.showTime = 0;
    lerp.Show();
    journal.clear();
    lerp.Hide(0);
    // The further layout's time of 0.25 seconds is over after about 15 frames, while hideTime
    // would need 30.
    Frames(17);
    EXPECT_EQ(journal, (std::vector<std::string>{"hide started", "hide ended"})) << "0.25 s, not hideTime";
    ExpectLayout(Rect(panel), Rect(sideRef), "at the side");
    lerp.Show(3);
    lerp.Show(-1);
    EXPECT_TRUE(lerp.hide) << "an index past the list starts nothing";
    // The index chooses the hidden layout at the other end of the motion; the shown end stays the
    // same.
    lerp.Show(0);
    Frames(17);
    EXPECT_EQ(journal.back(), "show ended");
    ExpectLayout(Rect(panel), Rect(shownRef), "back from the side");
}

// The index -1 selects the ordinary hidden layout, and 0 the first of the further ones. No frame
// runs in this test, so the layouts have to be applied inside the calls.
TEST_F(RectTransformLerpTest, InstantJumpsPickTheirHiddenLayoutAndFireNothing) {
    lerp.editor_Show();
    ExpectLayout(Rect(panel), Rect(shownRef), "shown at once");
    lerp.editor_Idx = 0;
    lerp.editor_Hide();
    ExpectLayout(Rect(panel), Rect(sideRef), "the further layout");
    lerp.editor_Hide();
    lerp.editor_Idx = -1;
    lerp.editor_Show();
    lerp.editor_Hide();
    ExpectLayout(Rect(panel), Rect(hiddenRef), "the hidden layout");
    EXPECT_TRUE(journal.empty());
}

TEST_F(RectTransformLerpTest, ScaleBlendsOnlyWhenAskedAndPairsAreLabelled) {
    // The hidden reference keeps scale 1, so half-way to 2 gives 1.5 in x and y, while z is 1 at
    // both ends.
    Rect(shownRef).SetLocalScale({2, 2, 1});
    RectTransformLerp::Lerp(Rect(panel), Rect(hiddenRef), Rect(shownRef), 0.5f, false);
    EXPECT_EQ(Rect(panel).LocalScale(), engine::core::Vec3(1));
    RectTransformLerp::Lerp(Rect(panel), Rect(hiddenRef), Rect(shownRef), 0.5f, true);
    EXPECT_EQ(Rect(panel).LocalScale(), engine::core::Vec3(1.5f, 1.5f, 1));

    // Without a panel the label has to be made without reading a name. An index of 2 is past the
    // one further layout set up here, yet it is printed as it stands, so the label does not check
    // it.
    RectTransformLerp::AnimationRect pair;
    EXPECT_EQ(pair.name(), "null");
    pair.rect = &lerp;
    pair.positionIndex = 2;
    EXPECT_EQ(pair.name(), "Panel:2");
}

} // namespace
} // namespace lurch::game::ui::test
