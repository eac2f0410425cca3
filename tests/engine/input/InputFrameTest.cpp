/*
 * Checks how fed events become the state a frame sees: held, pressed this frame, released this
 * frame, and touch phases. The tests feed InputState between frames or from a stage hook, run
 * frames, and mostly read the static Input facade inside onUpdate, as game code would. Controls()
 * puts a key, a mouse button and a finger behind one interface, and RunFrames collects one Seen
 * per frame, so the same edge rules are tried on all three. Events fed between frames count for
 * the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace lurch::engine;
using namespace lurch::engine::input;
using input::testing::InputFixture;

namespace {

// One way of pressing "the thing" and reading it back through the facade.
struct Control {
    std::string name;
    // Acts on the state it is handed, whereas the readers below take none and go through the
    // static facade.
    std::function<void(InputState&, bool down)> feed;
    std::function<bool()> held, down, up;
};

// The entries take different feed paths but have to behave alike. The mouse entry uses button 1
// and the finger button 0, the one a finger drives.
std::vector<Control> Controls() {
    return {
        {"key Space", [](InputState& in, bool d) { in.FeedKey(Key::Space, d); },
         [] { return Input::GetKey(Key::Space); }, [] { return Input::GetKeyDown(Key::Space); },
         [] { return Input::GetKeyUp(Key::Space); }},
        {"mouse right button", [](InputState& in, bool d) { in.FeedMouseButton(1, d, {10, 10}); },
         [] { return Input::GetPointerButton(1); }, [] { return Input::GetPointerButtonDown(1); },
         [] { return Input::GetPointerButtonUp(1); }},
        {"finger as pointer button 0", [](InputState& in, bool d) { in.FeedTouch(7, d ? TouchPhase::Began : TouchPhase::Ended, {50, 60}); },
         [] { return Input::GetPointerButton(0); }, [] { return Input::GetPointerButtonDown(0); },
         [] { return Input::GetPointerButtonUp(0); }},
    };
}

// The expected lists below are written in this field order: held, down, up.
struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
};

// Calls `between(i)` just before frame i, so an event fed there shows up in entry i of the result.
// The callback left in the probe refers to locals of this call, so a further frame needs a new
// onUpdate.
std::vector<Seen> RunFrames(InputFixture& f, const Control& c, int frames, const std::function<void(int)>& between) {
    std::vector<Seen> seen;
    f.probe.onUpdate = [&] { seen.push_back({c.held(), c.down(), c.up()}); };
    for (int i = 0; i < frames; ++i) {
        between(i);
        f.Frame();
    }
    return seen;
}

} // namespace

TEST(InputFrames, EdgesLastExactlyOneFrameAndHoldLastsUntilRelease) {
    for (const Control& c : Controls()) {
        SCOPED_TRACE(c.name);
        InputFixture f;
        auto seen = RunFrames(f, c, 6, [&](int i) {
            if (i == 0) c.feed(f.input, true);
            if (i == 3) c.feed(f.input, false);
        });
        // Pressed before frame 0 and released before frame 3: held in frames 0 to 2, down only in
        // 0, up only in 3.
        EXPECT_EQ(seen, (std::vector<Seen>{
                            {true, true, false}, {true, false, false}, {true, false, false},
                            {false, false, true}, {false, false, false}, {false, false, false}}));
    }
}

TEST(InputFrames, TapBetweenTwoFramesShowsPressThenRelease) {
    for (const Control& c : Controls()) {
        SCOPED_TRACE(c.name);
        InputFixture f;
        auto seen = RunFrames(f, c, 3, [&](int i) {
            if (i == 0) {
                // Both events arrive before frame 0. The release is held back a frame; applied at
                // once, it would leave Update with no sign that the control was ever held.
                c.feed(f.input, true);
                c.feed(f.input, false);
            }
        });
        EXPECT_EQ(seen, (std::vector<Seen>{{true, true, false}, {false, false, true}, {false, false, false}}));
    }
}

TEST(InputFrames, EventsPumpedDuringAFrameBelongToThatFrameWhicheverHookRunsFirst) {
    for (bool pumpBeforeState : {true, false}) {
        SCOPED_TRACE(pumpBeforeState ? "platform hook added first" : "input state made first");
        core::Runtime runtime;
        auto pump = [&] {
            // The frame count is already 1 in the first frame, so a press at 3 lands in the third
            // entry of `seen` and the release at 5 in the fifth.
            if (runtime.GetTime().frameCount == 3) InputState::For(runtime).FeedKey(Key::F, true);
            if (runtime.GetTime().frameCount == 5) InputState::For(runtime).FeedKey(Key::F, false);
        };
        if (pumpBeforeState) runtime.AddStageHook(core::FrameStage::PumpEvents, pump);
        // The first call for a runtime makes its input state, so adding the pump hook before or
        // after this line sets which of the two comes first in the stage.
        InputState::For(runtime);
        if (!pumpBeforeState) runtime.AddStageHook(core::FrameStage::PumpEvents, pump);
        auto& probe = runtime.CreateObject("probe").AddComponent<input::testing::UpdateProbe>();
        std::vector<std::string> seen;
        probe.onUpdate = [&] {
            std::string s;
            if (Input::GetKeyDown(Key::F)) s += "down ";
            if (Input::GetKey(Key::F)) s += "held ";
            if (Input::GetKeyUp(Key::F)) s += "up ";
            seen.push_back(s);
        };
        for (int i = 0; i < 6; ++i) runtime.Frame(1.0 / 60.0);
        EXPECT_EQ(seen, (std::vector<std::string>{"", "", "down held ", "held ", "up ", ""}));
    }
}

TEST(InputFrames, RepeatedKeyDownIsNoNewPress) {
    InputFixture f;
    int presses = 0;
    // The bool adds 0 or 1, so this counts the frames that report a new press.
    f.probe.onUpdate = [&] { presses += Input::GetKeyDown(Key::Q); };
    for (int i = 0; i < 5; ++i) {
        f.input.FeedKey(Key::Q, true); // what auto-repeat sends while the key stays down
        f.Frame();
    }
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(f.input.GetKey(Key::Q));
}

TEST(InputFrames, MouseAndFingerShareButtonZeroUntilBothLetGo) {
    InputFixture f;
    f.input.FeedMouseButton(0, true, {5, 5});
    f.Frame();
    f.input.FeedTouch(1, TouchPhase::Began, {100, 100});
    f.Frame();
    EXPECT_FALSE(f.input.GetPointerButtonDown(0)) << "already down by the mouse";
    // Button 0 is down while either source holds it, so letting go of the mouse gives no release;
    // only the last holder to let go does.
    f.input.FeedMouseButton(0, false, {5, 5});
    f.Frame();
    EXPECT_TRUE(f.input.GetPointerButton(0)) << "the finger still holds it";
    EXPECT_FALSE(f.input.GetPointerButtonUp(0));
    f.input.FeedTouch(1, TouchPhase::Ended, {100, 100});
    f.Frame();
    EXPECT_FALSE(f.input.GetPointerButton(0));
    EXPECT_TRUE(f.input.GetPointerButtonUp(0));
}

TEST(InputFrames, TouchPhasesFollowTheFingerFrameByFrame) {
    InputFixture f;
    std::vector<std::string> phases;
    f.probe.onUpdate = [&] {
        auto t = Input::FindTouch(4);
        // The push returns nothing, so this records "none" and leaves the callback in one
        // statement.
        if (!t) return phases.push_back("none");
        // Indexed by the enum's value, so the order has to match that of TouchPhase.
        const char* names[] = {"Began", "Moved", "Stationary", "Ended"};
        phases.push_back(names[int(t->phase)]);
    };
    f.input.FeedTouch(4, TouchPhase::Began, {10, 10});
    f.Frame();
    // Nothing is fed for this frame, which turns Began into Stationary.
    f.Frame();
    f.input.FeedTouch(4, TouchPhase::Moved, {20, 10});
    f.input.FeedTouch(4, TouchPhase::Moved, {30, 15});
    f.Frame();
    // From (10, 10) by way of (20, 10) to (30, 15) is (20, 5) in one frame; the start position
    // does not move along.
    EXPECT_EQ(f.input.FindTouch(4)->deltaPosition, core::Vec2(20, 5)) << "both moves of the frame add up";
    EXPECT_EQ(f.input.FindTouch(4)->startPosition, core::Vec2(10, 10));
    f.input.FeedTouch(4, TouchPhase::Ended, {30, 15});
    f.Frame();
    // Ended lasts one frame, after which the touch can no longer be found.
    f.Frame();
    EXPECT_EQ(phases, (std::vector<std::string>{"Began", "Stationary", "Moved", "Ended", "none"}));
    EXPECT_EQ(f.input.TouchCount(), 0);
}

TEST(InputFrames, EachRuntimeStartsWithNoInput) {
    {
        InputFixture first;
        // Neither the key nor the finger is released before this runtime goes, so anything that
        // outlived it would show up in the second one.
        first.input.FeedKey(Key::A, true);
        first.input.FeedTouch(1, TouchPhase::Began, {1, 1});
        first.Frame();
        // Proves that the input arrived; without it the checks below could pass for the wrong
        // reason.
        ASSERT_TRUE(Input::GetKey(Key::A));
    }
    InputFixture second;
    second.Frame();
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetPointerButton(0));
}

TEST(InputFrames, KeyMappingHelpersCoverTheContiguousRanges) {
    EXPECT_EQ(KeyFromCharacter('f'), Key::F);
    EXPECT_EQ(KeyFromCharacter('Z'), Key::Z);
    EXPECT_EQ(KeyFromCharacter('7'), Key::Digit7);
    // Characters and numbers without a key give Key::None rather than an error, so callers have to
    // expect it.
    EXPECT_EQ(KeyFromCharacter('%'), Key::None);
    EXPECT_EQ(FunctionKey(12), Key::F12);
    EXPECT_EQ(FunctionKey(13), Key::None);
    EXPECT_EQ(KeyName(Key::Digit0), "Digit0");
    EXPECT_EQ(KeyName(Key::RightAlt), "RightAlt");
}
