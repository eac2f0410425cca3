// Pointer events: which element gets them, in which order, and what a group, a drag or a
// destroyed target changes.
#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace lurch::engine::ui::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Recorders in a test share one journal, so comparing it checks the order between elements as well
// as the order within one. Input goes in through the inherited Down, Move and Up.
class PointerRoutingTest : public UiFixture {
protected:
    PointerRoutingTest() { ui.SetScreenSize(1080, 1920); }

    // A visible, hittable element with a recorder; canvas units = pixels here.
    SceneObject& Target(const std::string& name, SceneObject& parent, Vec2 center, Vec2 size) {
        // Both anchors sit on the parent's lower-left corner and the pivot in the middle, so
        // `center` counts from that corner: {500, 500} with size {400, 400} covers 300 to 700 on
        // both axes. Under a parent that does not start at the canvas corner, the same numbers
        // land elsewhere.
        SceneObject& o = MakeElement(name, parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}, center, size});
        o.AddComponent<Image>();
        o.AddComponent<Recorder>(journal);
        return o;
    }
    // Canvas units (y up) to window pixels (y down) at scale 1.
    static Vec2 At(float x, float y) { return {x, 1920 - y}; }

    std::vector<std::string> journal;
    SceneObject& canvas = MakeCanvas();
};

// A tap on a recorder: it takes presses and drags, so a press is also a potential drag.
TEST_F(PointerRoutingTest, TopMostElementTakesTheTapAndSiblingOrderDecidesWhichIsOnTop) {
    // Back covers 300 to 700 and front 400 to 800 on both axes, so (550, 550) lies in both. Front
    // was created later and so is the later sibling, drawn on top.
    Target("back", canvas, {500, 500}, {400, 400});
    SceneObject& front = Target("front", canvas, {600, 600}, {400, 400});
    Down(At(550, 550));
    Up(At(550, 550));
    EXPECT_THAT(journal, ElementsAre("front:down", "front:potential", "front:up", "front:click"));

    journal.clear();
    front.GetTransform().SetAsFirstSibling(); // now drawn first, so under "back"
    Down(At(550, 550));
    Up(At(550, 550));
    EXPECT_THAT(journal, ElementsAre("back:down", "back:potential", "back:up", "back:click"));

    journal.clear();
    Down(At(750, 750)); // only "front" covers this point
    Up(At(750, 750));
    EXPECT_THAT(journal, ElementsAre("front:down", "front:potential", "front:up", "front:click"));
}

TEST_F(PointerRoutingTest, HigherSortingOrderCanvasIsOnTopAndEmptyScreenGetsNothing) {
    SceneObject& overlay = MakeCanvas("Overlay", 5);
    Target("under", canvas, {500, 500}, {200, 200});
    Target("over", overlay, {500, 500}, {200, 200});
    Down(At(500, 500));
    Up(At(500, 500));
    EXPECT_THAT(journal, ElementsAre("over:down", "over:potential", "over:up", "over:click"));
    journal.clear();
    Down(At(50, 50));
    Up(At(50, 50));
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(PointerRoutingTest, EventsBubbleToTheNearestParentThatTakesThem) {
    SceneObject& button = Target("button", canvas, {500, 500}, {300, 150});
    // Anchors at the parent's corners with a zero size stretch the label over the whole 300 by 150
    // button, so the press at its centre meets the label first.
    SceneObject& label = MakeElement("label", button, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    label.AddComponent<Image>(); // hittable but takes nothing itself
    Down(At(500, 500));
    Up(At(500, 500));
    EXPECT_THAT(journal, ElementsAre("button:down", "button:potential", "button:up", "button:click"));
    ASSERT_FALSE(button.GetComponent<Recorder>()->events.empty());
    EXPECT_EQ(button.GetComponent<Recorder>()->events[0].hit.Get(), &label) << "the hit is the top-most element";
}

TEST_F(PointerRoutingTest, WhatDoesNotTakeThePointerLetsItThroughToWhatIsBehind) {
    Target("back", canvas, {500, 500}, {400, 400});
    struct Blocker {
        const char* why;
        void (*setUp)(SceneObject&);
    };
    const Blocker blockers[] = {
        {"non-interactable group", [](SceneObject& o) { o.AddComponent<CanvasGroup>().interactable = false; }},
        {"group that does not block", [](SceneObject& o) { o.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"graphic that is no raycast target", [](SceneObject& o) { o.GetComponent<Image>()->raycastTarget = false; }},
        {"disabled graphic", [](SceneObject& o) { o.GetComponent<Image>()->SetEnabled(false); }},
        {"text label (no raycast target by default)",
         [](SceneObject& o) {
             // The front's own image is switched off as a target first; left on, it would take the
             // tap itself and the row would say nothing about the text.
             o.GetComponent<Image>()->raycastTarget = false;
             auto& child = o.GetRuntime().CreateObject("text", &o.GetTransform());
             child.AddComponent<RectTransform>();
             child.AddComponent<Text>().text = "TAP";
         }},
    };
    for (const Blocker& b : blockers) {
        // Stretched over the canvas, so its lower-left corner is the canvas's and front covers the
        // same 300 to 700 square as back. Created after back, it puts front on top, so only the
        // row's set-up can let the tap through.
        SceneObject& holder = MakeElement("holder", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        SceneObject& front = Target("front", holder, {500, 500}, {400, 400});
        b.setUp(front);
        journal.clear();
        Down(At(500, 500));
        Up(At(500, 500));
        EXPECT_THAT(journal, ElementsAre("back:down", "back:potential", "back:up", "back:click")) << b.why;
        runtime.DestroyImmediate(&holder);
    }
    // A group that is interactable and blocks: the front takes it.
    SceneObject& front = Target("front", canvas, {500, 500}, {400, 400});
    // The control case: a group left at its defaults does not let the tap through, so the group
    // rows above pass because of the flags they set, not because a group is present.
    front.AddComponent<CanvasGroup>();
    journal.clear();
    Down(At(500, 500));
    Up(At(500, 500));
    EXPECT_THAT(journal, ElementsAre("front:down", "front:potential", "front:up", "front:click"));
}

TEST_F(PointerRoutingTest, DragEventsComeInOrderWithPositionsAndDeltasInPixels) {
    SceneObject& stick = Target("stick", canvas, {540, 400}, {1080, 800});
    Down(At(300, 300));
    Move(At(305, 300)); // under the 10-pixel threshold: still a press
    EXPECT_THAT(journal, ElementsAre("stick:down", "stick:potential"));
    // (40, 30) from the press is a distance of 50, past the threshold, so this one move yields
    // both begin and the first drag.
    Move(At(340, 330));
    Move(At(400, 330));
    Up(At(400, 330));
    EXPECT_THAT(journal, ElementsAre("stick:down", "stick:potential", "stick:begin", "stick:drag", "stick:drag",
                                     "stick:up", "stick:click", "stick:end"));
    const auto& e = stick.GetComponent<Recorder>()->events;
    // begin and its first drag at (340, 330), y up, after a move of (35, 30) from (305, 300).
    EXPECT_EQ(e[2].position, Vec2(340, 330));
    // The delta counts from the previous move, even though that one stayed under the threshold and
    // raised no event; counted from the press it would be (40, 30).
    EXPECT_EQ(e[2].delta, Vec2(35, 30));
    EXPECT_EQ(e[2].pressPosition, Vec2(300, 300));
    EXPECT_TRUE(e[2].dragging);
    EXPECT_EQ(e[4].position, Vec2(400, 330));
    EXPECT_EQ(e[4].delta, Vec2(60, 0));
    EXPECT_EQ(e[4].pointerDrag.Get(), &stick);
}

TEST_F(PointerRoutingTest, DragKeepsGoingToItsElementAndReleaseElsewhereIsNoClick) {
    // a covers 100 to 300 and b 700 to 900, so the drag leaves a, crosses empty canvas and ends on
    // b. The element that took the drag still hears up and end; the click is dropped because the
    // release is not on the pressed element, and b hears nothing.
    Target("a", canvas, {200, 200}, {200, 200});
    Target("b", canvas, {800, 800}, {200, 200});
    Down(At(200, 200));
    Move(At(500, 500)); // over nothing
    Move(At(800, 800)); // over b
    Up(At(800, 800));
    EXPECT_THAT(journal, ElementsAre("a:down", "a:potential", "a:begin", "a:drag", "a:drag", "a:up", "a:end"));
}

TEST_F(PointerRoutingTest, DragTakenByAListReleasesTheButtonUnderTheFingerWithoutAClick) {
    SceneObject& list = Target("list", canvas, {540, 960}, {800, 1200});
    runtime.DestroyImmediate(list.GetComponent<Recorder>());
    list.AddComponent<ScrollRect>();      // takes drags only
    list.AddComponent<Recorder>(journal); // and logs them
    SceneObject& item = MakeElement("item", list, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
    item.AddComponent<Image>();
    Button& button = item.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    Down(At(540, 960));
    EXPECT_TRUE(button.IsPressed());
    // 140 pixels is past the threshold. The button takes no drags, so the drag goes up to the list
    // and the button loses its press: coming back over it before the release does not restore the
    // click.
    Move(At(540, 1100));
    Up(At(540, 960)); // back over the button
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_THAT(journal, ElementsAre("list:potential", "list:begin", "list:drag", "list:end"));

    Down(At(540, 960));
    // About 5.4 pixels from the press, under the 10 that start a drag, so the button keeps its
    // press.
    Up(At(545, 962));
    EXPECT_EQ(clicks, 1) << "a tap that stays put is a click";
}

TEST_F(PointerRoutingTest, TwoFingersDragTwoElementsIndependently) {
    Target("left", canvas, {270, 960}, {540, 1920});
    Target("right", canvas, {810, 960}, {540, 1920});
    // The last argument is the pointer id; each id keeps its own press and drag, so the steps can
    // interleave. Finger 1 is released at x 150, still on the left half, and so clicks as well as
    // ending its drag.
    Down(At(100, 100), 1);
    Down(At(900, 100), 2);
    Move(At(150, 100), 1);
    Move(At(950, 100), 2);
    Up(At(150, 100), 1);
    Up(At(400, 100), 2); // released over the left half: ends the right drag, no click
    EXPECT_THAT(journal, ElementsAre("left:down", "left:potential", "right:down", "right:potential", "left:begin",
                                     "left:drag", "right:begin", "right:drag", "left:up", "left:click", "left:end",
                                     "right:up", "right:end"));
}

TEST_F(PointerRoutingTest, DestroyedOrHiddenTargetsGetNothingMoreAndNothingCrashes) {
    SceneObject& a = Target("a", canvas, {500, 500}, {400, 400});
    Down(At(500, 500));
    // 100 pixels each way starts the drag, so the element is destroyed while it holds both the
    // press and the drag.
    Move(At(600, 600));
    runtime.DestroyImmediate(&a);
    Move(At(700, 700));
    Up(At(700, 700));
    EXPECT_THAT(journal, ElementsAre("a:down", "a:potential", "a:begin", "a:drag"));

    SceneObject& b = Target("b", canvas, {500, 500}, {400, 400});
    journal.clear();
    Down(At(500, 500));
    // Hidden between press and release: b does not even get an up, yet the pointer must still
    // count as released, which the check after the journal confirms.
    b.SetActive(false);
    Up(At(500, 500));
    EXPECT_THAT(journal, ElementsAre("b:down", "b:potential"));
    EXPECT_FALSE(ui.IsPointerDown(0));
    // A release that never had a press, and a second press without a release, are harmless.
    Up(At(1, 1));
    b.SetActive(true);
    journal.clear();
    Down(At(500, 500));
    // The second press first closes the open one: b gets an up without a click, then a new down.
    // Only the real release gives a click.
    Down(At(500, 500));
    Up(At(500, 500));
    EXPECT_THAT(journal, ElementsAre("b:down", "b:potential", "b:up", "b:down", "b:potential", "b:up", "b:click"));
}

TEST_F(PointerRoutingTest, ButtonClicksOnlyWhileInteractableAndShowsItsState) {
    SceneObject& o = MakeElement("play", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 160}});
    Image& image = o.AddComponent<Image>();
    image.sprite = SpriteLibrary::Find("ui:button");
    Button& button = o.AddComponent<Button>();
    button.pressedSprite = SpriteLibrary::Find("ui:button_pressed");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    Down(At(540, 960));
    // Looked at while the press is held, since sprite and colour both go back to normal on
    // release.
    EXPECT_EQ(image.ActiveSprite()->name, "ui:button_pressed");
    EXPECT_EQ(image.Tint(), button.pressedColor);
    Up(At(540, 960));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.ActiveSprite()->name, "ui:button");
    EXPECT_EQ(image.Tint(), button.normalColor);

    button.interactable = false;
    Down(At(540, 960));
    Up(At(540, 960));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.Tint(), button.disabledColor);

    // Disabled the way the finish screen does it: its group, not the button.
    button.interactable = true;
    // The button's own flag is true again here, so the group alone refuses the tap; IsInteractable
    // takes both into account.
    CanvasGroup& group = o.AddComponent<CanvasGroup>();
    group.interactable = false;
    group.alpha = 0.5f;
    ui.UpdateLayout();
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(image.Tint(), button.disabledColor);
    Down(At(540, 960));
    Up(At(540, 960));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, QueuedInputIsDispatchedInTheFrameBeforeUpdate) {
    struct SeesClicks : core::Component {
        bool* clicked = nullptr;
        bool sawClickInUpdate = false;
        // Copies the flag as it stands when Update runs: were input dispatched after Update, the
        // second frame would still store false.
        void Update() override { sawClickInUpdate = *clicked; }
    };
    SceneObject& o = Target("button", canvas, {500, 500}, {200, 200});
    bool clicked = false;
    o.AddComponent<Button>().onClick.AddListener([&] { clicked = true; });
    auto& watcher = o.AddComponent<SeesClicks>();
    // Must be set before the first frame, because Update reads through it.
    watcher.clicked = &clicked;
    runtime.Frame(1.0 / 60); // starts the components
    // Press and release are queued together, so both must be handled within a single frame for the
    // click to arrive.
    ui.QueuePointer({0, PointerPhase::Down, At(500, 500)});
    ui.QueuePointer({0, PointerPhase::Up, At(500, 500)});
    EXPECT_FALSE(clicked) << "queued, not yet dispatched";
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(watcher.sawClickInUpdate);
}

} // namespace
} // namespace lurch::engine::ui::test
