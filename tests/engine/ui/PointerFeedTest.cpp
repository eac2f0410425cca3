// Fingers and the mouse, fed to the input module as the platform does, reach canvas elements
// through the real frame: pump, UI dispatch, Update.
#include <gmock/gmock.h>

#include "engine/input/InputState.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerFeed.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace lurch::engine::ui::test {
namespace {

using ::testing::ElementsAre;

class PointerFeedTest : public ::testing::Test {
protected:
    PointerFeedTest() {
        ui.SetScreenSize(1080, 1920);
        SceneObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>().referenceResolution = {1080, 1920};
        SceneObject& stick = runtime.CreateObject("stick", &canvas.GetTransform());
        RectTransform& r = stick.AddComponent<RectTransform>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = {300, 300};
        r.sizeDelta = {400, 400};
        stick.AddComponent<Image>();
        stick.AddComponent<Recorder>(journal);
    }

    core::Runtime runtime;
    input::InputState& input = input::InputState::For(runtime);
    PointerFeed feed{runtime}; // before the UI system, so its hook runs first
    UiSystem ui{runtime};
    std::vector<std::string> journal;
};

TEST_F(PointerFeedTest, AFingerDragOnTheStickArrivesInOrderAndAnotherFingerElsewhereDoesNotDisturbIt) {
    input.FeedTouch(9001, input::TouchPhase::Began, {300, 1920 - 300});
    runtime.Frame(1.0 / 60);
    input.FeedTouch(42, input::TouchPhase::Began, {900, 200}); // off the stick
    input.FeedTouch(9001, input::TouchPhase::Moved, {380, 1920 - 300});
    runtime.Frame(1.0 / 60);
    input.FeedTouch(9001, input::TouchPhase::Moved, {420, 1920 - 340});
    runtime.Frame(1.0 / 60);
    input.FeedTouch(9001, input::TouchPhase::Ended, {420, 1920 - 340});
    input.FeedTouch(42, input::TouchPhase::Ended, {900, 200});
    runtime.Frame(1.0 / 60);
    // The element that took the press and the drag also hears the click, as with any release on it.
    EXPECT_THAT(journal, ElementsAre("stick:down", "stick:potential", "stick:begin", "stick:drag", "stick:drag",
                                     "stick:up", "stick:click", "stick:end"));
}

TEST_F(PointerFeedTest, TheMouseIsAPointerToo) {
    input.FeedMouseButton(0, true, {300, 1920 - 300});
    runtime.Frame(1.0 / 60);
    input.FeedMouseButton(0, false, {300, 1920 - 300});
    runtime.Frame(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("stick:down", "stick:potential", "stick:up", "stick:click"));
}

} // namespace
} // namespace lurch::engine::ui::test
