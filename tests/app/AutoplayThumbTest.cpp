// The scripted thumb on the sampler's stick, in-process and headless: its touches go in where
// the platform's do (the input stage), through the pointer feed to the canvas, and move the
// real stick: a press and a forward slide raise it to a run, a sideways aim steers it, the
// lift centres it. Nothing here calls the stick; the test only reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

#include "app/ModuleTypes.h"
#include "app/autoplay/StickView.h"
#include "app/autoplay/Thumb.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerFeed.h"
#include "engine/ui/UiSystem.h"
#include "game/entities/joystick/Joystick.h"
#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

using namespace lurch::engine;
using app::autoplay::StickView;
using app::autoplay::Thumb;
using game::entities::joystick::Joystick;

struct Screen {
    int width, height;
};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.width << "x" << screen.height; }

class AutoplayThumb : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        core::ContentRoot::Set(SourceDir());
        ui.SetScreenSize(GetParam().width, GetParam().height);
        thumb.pace = 900;
        runtime.AddStageHook(core::FrameStage::PumpEvents, [this] {
            if (script) script();
            thumb.Step(runtime.GetTime().unscaledDeltaTime);
        });
        core::SceneResult loaded = runtime.Scenes().LoadScene("content/scenes/sampler.json");
        ASSERT_TRUE(loaded) << loaded.error;
        Frames(90); // the level panel has slid in over the right of the street
        stick = Find<Joystick>("Canvas/Stick Area");
        ASSERT_NE(stick, nullptr);
    }
    void TearDown() override { core::ContentRoot::Set(std::filesystem::current_path()); }
    // Frames of 1/60 s; `each` acts on the thumb inside the input stage of every one.
    void Frames(int count, std::function<void()> each = {}) {
        script = std::move(each);
        for (int i = 0; i < count; ++i) runtime.Frame(1.0 / 60);
        script = {};
    }
    // One frame in whose input stage `act` runs once.
    void Once(std::function<void()> act) {
        bool done = false;
        Frames(1, [&] {
            if (!done) act();
            done = true;
        });
    }
    template <class T> T* Find(const std::string& path) {
        for (core::SceneObject* o : runtime.AllObjects())
            if (o->Path() == path) return o->GetComponent<T>();
        return nullptr;
    }
    StickView Look() {
        std::optional<StickView> view = StickView::Look(*stick, ui);
        EXPECT_TRUE(view.has_value());
        return *view;
    }
    // Frames until the finger has arrived where it was aimed; how many it took.
    int SlideHome() {
        int frames = 0;
        while (!thumb.Arrived() && frames < 600) Frames(1), ++frames;
        return frames;
    }

    core::Runtime runtime;
    physics::PhysicsWorld physics{runtime};
    ui::PointerFeed feed{runtime}; // before the canvas, as the program has it
    ui::UiSystem ui{runtime};
    Thumb thumb{input::InputState::For(runtime)};
    std::function<void()> script;
    Joystick* stick = nullptr;
};

TEST_P(AutoplayThumb, PressSlideAndLiftMoveTheSticksKnobAsAFingerWould) {
    std::optional<core::Vec2> press = Look().PressPoint();
    ASSERT_TRUE(press.has_value()) << "the stick fills the screen; its lower middle is free";
    EXPECT_GT(press->y, float(GetParam().height) * 0.5f) << "low on the glass";

    Once([&] { thumb.Press(*press); });
    EXPECT_TRUE(stick->isPointerDown) << "the touch went down on the stick";
    EXPECT_EQ(stick->valueMagnitude, 0);

    // A forward lead-in starts the drag; then aim for a long drag straight ahead.
    Once([&] { thumb.AimAt(*press - core::Vec2(0, 30)); });
    SlideHome();
    const core::Vec2 forward = Look().FingerFor({0, 0.9f});
    EXPECT_LT(forward.y, press->y) << "forward is up the screen";
    Once([&] { thumb.AimAt(forward); });
    std::vector<float> rising{stick->value.y};
    while (!thumb.Arrived()) Frames(1), rising.push_back(stick->value.y);
    EXPECT_GE(rising.size(), 3u) << "a slide over frames, not a jump";
    EXPECT_TRUE(std::is_sorted(rising.begin(), rising.end()));
    EXPECT_NEAR(stick->value.y, 0.9f, 1e-3f);
    EXPECT_NEAR(stick->value.x, 0, 1e-3f);
    EXPECT_GE(stick->valueMagnitude, 0.7f) << "a run";
    EXPECT_TRUE(Find<ui::Image>("Canvas/Stick Area/Stick Knob")->Enabled()) << "the knob shows under the thumb";

    // Sideways steers, the deflection reads what the finger is aimed for.
    Once([&] { thumb.AimAt(Look().FingerFor({0.5f, 0.7f})); });
    SlideHome();
    EXPECT_NEAR(stick->value.x, 0.5f, 1e-3f);
    EXPECT_NEAR(stick->value.y, 0.7f, 1e-3f);

    Once([&] { thumb.Release(); });
    EXPECT_FALSE(thumb.IsDown());
    EXPECT_FALSE(stick->isPointerDown);
    EXPECT_EQ(stick->value, core::Vec2(0));
    EXPECT_EQ(stick->valueMagnitude, 0);
}

// The canvas scales its 1280 x 720 reference to the screen: the stick's units are not pixels.
INSTANTIATE_TEST_SUITE_P(Screens, AutoplayThumb, ::testing::Values(Screen{1280, 720}, Screen{2400, 1080}, Screen{800, 1280}),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                             return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

} // namespace
} // namespace lurch::testing
