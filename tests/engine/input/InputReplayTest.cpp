// What an observer records, fed back through FeedRecorded with live feeds blocked, is what the
// game saw: same reads in the same frames, taps inside one frame and events fed between frames
// included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace lurch::engine;
using namespace lurch::engine::input;

namespace {

struct Recorded {
    InputEvent event;
    uint64_t frame;
};

// Events fed live: some between frames (as tests and tools do), some in the input stage.
void FeedLive(InputState& in, uint64_t frame, bool inFrame) {
    if (!inFrame && frame == 1) in.FeedKey(Key::Space, true);
    if (!inFrame && frame == 2) in.FeedKey(Key::Space, false);
    if (inFrame && frame == 3) {
        in.FeedTouch(9, TouchPhase::Began, {100, 200});
        in.FeedTouch(9, TouchPhase::Ended, {100, 200}); // a tap inside one frame
    }
    if (inFrame && frame == 5) {
        in.FeedMouseButton(1, true, {30, 40});
        in.FeedMouseMotion({35, 44}, {5, 4});
        in.FeedMouseWheel(-1.5f);
        in.FeedTouch(9, TouchPhase::Stationary, {0, 0}); // changes nothing, so not recorded
    }
    if (!inFrame && frame == 6) in.FeedMouseButton(1, false, {35, 44});
}

std::string Reads() {
    std::string s;
    if (Input::GetKeyDown(Key::Space)) s += "space-down ";
    if (Input::GetKeyUp(Key::Space)) s += "space-up ";
    if (Input::GetPointerButtonDown(0)) s += "press ";
    if (Input::GetPointerButtonUp(0)) s += "release ";
    if (Input::GetPointerButton(1)) s += "right-held ";
    if (Input::GetAxis("Mouse X") != 0) s += "mouse-x ";
    if (Input::GetAxis("Mouse ScrollWheel") != 0) s += "wheel ";
    return s;
}

} // namespace

TEST(InputReplay, RecordedEventsFedBackInTheirFramesReadTheSameAndLiveOnesAreKeptOut) {
    constexpr int FRAMES = 8;
    std::vector<Recorded> recorded;
    std::vector<std::string> live;
    {
        input::testing::InputFixture f;
        f.input.AddObserver([&](const InputEvent& e, uint64_t frame) { recorded.push_back({e, frame}); });
        f.runtime.AddStageHook(core::FrameStage::PumpEvents,
                               [&] { FeedLive(f.input, f.runtime.GetTime().frameCount, true); });
        f.probe.onUpdate = [&] { live.push_back(Reads()); };
        for (uint64_t i = 0; i < FRAMES; ++i) {
            FeedLive(f.input, i + 1, false);
            f.Frame();
        }
    }
    ASSERT_EQ(recorded.size(), 8u) << "the stationary touch is not taken";
    EXPECT_EQ(recorded[0].frame, 1u) << "fed before frame 1 belongs to it";
    EXPECT_EQ(recorded[2].frame, 3u);

    input::testing::InputFixture f;
    f.input.SetLiveFeedsBlocked(true);
    size_t next = 0;
    f.runtime.AddStageHook(core::FrameStage::PumpEvents, [&] {
        FeedLive(f.input, f.runtime.GetTime().frameCount, true); // blocked
        for (; next < recorded.size() && recorded[next].frame <= f.runtime.GetTime().frameCount; ++next)
            f.input.FeedRecorded(recorded[next].event);
    });
    std::vector<std::string> replayed;
    f.probe.onUpdate = [&] { replayed.push_back(Reads()); };
    for (uint64_t i = 0; i < FRAMES; ++i) {
        FeedLive(f.input, i + 1, false); // blocked
        f.Frame();
    }
    EXPECT_EQ(replayed, live);
    EXPECT_NE(live[2].find("press"), std::string::npos);
    EXPECT_NE(live[3].find("release"), std::string::npos) << "the tap's release is held to the next frame";
}
