// The sampler's wiring as a player meets it, in-process and headless: a tap on PLAY reaches the
// button above the full-screen stick area, clicks and slides the panel away; a drag on the
// street raises the stick; G drains the picture to grey and back.
#include <gtest/gtest.h>

#include "app/ModuleTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSlide.h"
#include "engine/ui/UiSystem.h"
#include "game/entities/joystick/Joystick.h"
#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

using namespace lurch::engine;

// Loads the real scene into a runtime of its own for each test and drives it frame by frame, so
// input queued by a test takes effect at its next frame.
class SamplerScene : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        // The content root is shared by the whole process, which is why TearDown sets it back to
        // the working directory.
        core::ContentRoot::Set(SourceDir());
        input::InputState::For(runtime);
        // The pointer positions in the tests are worked out for this size.
        ui.SetScreenSize(1280, 720);
        core::SceneResult loaded = runtime.Scenes().LoadScene("content/scenes/sampler.json");
        ASSERT_TRUE(loaded) << loaded.error;
        Run(1.5); // the panel has slid in
    }
    void TearDown() override { core::ContentRoot::Set(std::filesystem::current_path()); }
    // Runs whole frames of a sixtieth of a second and drops any remainder: 1.5 seconds are 90
    // frames.
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) runtime.Frame(1.0 / 60);
    }
    // Returns the first component of type T on an object with this path; an object that has the
    // path but not the component is passed over.
    template <class T> T& Find(const std::string& path) {
        for (core::SceneObject* o : runtime.AllObjects())
            if (o->Path() == path)
                if (T* c = o->GetComponent<T>()) return *c;
        ADD_FAILURE() << "no " << path;
        // There is no component to return a reference to, so the test is left by an exception
        // after the failure has been noted.
        throw std::runtime_error(path);
    }
    // Window pixels, y down.
    void Pointer(ui::PointerPhase phase, core::Vec2 at) { ui.QueuePointer({0, phase, at}); }

    // Declared before the systems built on it, so it is constructed first and destroyed last.
    core::Runtime runtime;
    physics::PhysicsWorld physics{runtime};
    ui::UiSystem ui{runtime};
};

TEST_F(SamplerScene, ATapOnPlayClicksAndSlidesThePanelAway) {
    ui::UiSlide& panel = Find<ui::UiSlide>("Canvas/Level Panel");
    audio::AudioSource& click = Find<audio::AudioSource>("Click Sound");
    ASSERT_TRUE(panel.IsShown());
    EXPECT_FALSE(click.IsPlaying());
    // The button's centre: 28 px from the right and 24 from the bottom, 250 x 104.
    Pointer(ui::PointerPhase::Down, {1280 - 28 - 125, 720 - 24 - 52});
    // Press and release are both queued before a single frame, so a tap shorter than a frame must
    // still count as a click.
    Pointer(ui::PointerPhase::Up, {1280 - 28 - 125, 720 - 24 - 52});
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(click.IsPlaying()) << "every tap clicks";
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(Find<game::entities::joystick::Joystick>("Canvas/Stick Area").isPointerDown)
        << "the stick area under the button got nothing";
}

TEST_F(SamplerScene, ADragOnTheStreetRaisesTheStickAndTheReleaseHidesIt) {
    auto& stick = Find<game::entities::joystick::Joystick>("Canvas/Stick Area");
    ui::Image& knob = Find<ui::Image>("Canvas/Stick Area/Stick Knob");
    EXPECT_FALSE(knob.Enabled());
    Pointer(ui::PointerPhase::Down, {400, 500});
    // Ten steps of 12 pixels, one per frame, take the pointer from x = 400 to 520, where it is
    // later released. The height stays at 500, so the stick's y should remain zero.
    for (int i = 1; i <= 10; ++i) {
        Pointer(ui::PointerPhase::Move, {400.0f + 12.0f * float(i), 500});
        runtime.Frame(1.0 / 60);
    }
    EXPECT_TRUE(knob.Enabled());
    EXPECT_GT(stick.value.x, 0.9f) << "pushed right, past the stick's range";
    EXPECT_NEAR(stick.value.y, 0, 1e-4f);
    Pointer(ui::PointerPhase::Up, {520, 500});
    runtime.Frame(1.0 / 60);
    EXPECT_FALSE(knob.Enabled());
    // Letting go sets the stick back to exactly zero, with no drift left over.
    EXPECT_EQ(stick.valueMagnitude, 0);
}

TEST_F(SamplerScene, GDrainsThePictureToGreyAndBack) {
    render::PostProcessVolume& post = Find<render::PostProcessVolume>("Environment");
    EXPECT_EQ(post.colorGrading.saturation, 50);
    // The first press takes saturation down to -100, the second brings back the scene's own 50.
    for (float expected : {-100.0f, 50.0f}) {
        input::InputState::For(runtime).FeedKey(input::Key::G, true);
        runtime.Frame(1.0 / 60);
        // The key is let go for a frame, so that the next round is a new press and not the same
        // one held.
        input::InputState::For(runtime).FeedKey(input::Key::G, false);
        runtime.Frame(1.0 / 60);
        EXPECT_EQ(post.colorGrading.saturation, expected);
    }
}

} // namespace
} // namespace lurch::testing
