// SDL events pushed into a real (off-screen) window reach the runtime's input state.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/platform/Window.h"

using namespace lurch::engine;

namespace {

// Events go into SDL's queue through Push, and Frame() carries them through the window into the
// runtime's input state, where input::Input answers the checks. Nothing pushed is visible before a
// Frame().
class InputTranslation : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. This has to come before the
        // window is created, since SDL reads the variable when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::WindowResult made = platform::Window::Create({"input test", 320, 240, false, false});
        // A skip in SetUp also keeps the test body from running, so the null window is never used.
        if (!made.Ok()) GTEST_SKIP() << "no window: " << made.error;
        window = std::move(made.window);
        input::InputState::For(runtime); // exists before the first frame, as in the program
    }
    // Runs one frame whose event pump drains what was pushed.
    void Frame() {
        // The hook lives for one frame only. Left in place, a second Frame() would pump twice,
        // through two hooks.
        int hook = runtime.AddStageHook(core::FrameStage::PumpEvents, [this] { window->PumpEvents(); });
        runtime.Frame(1.0 / 60);
        runtime.RemoveStageHook(hook);
    }
    // SDL copies the event, so the address of a by-value parameter is enough. It returns 1 when
    // queued, and 0 when an event filter dropped it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event MouseDown(Uint8 button, int x, int y) {
        // Zeroing leaves `which` at 0, which differs from SDL_TOUCH_MOUSEID, so this counts as a
        // real mouse.
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // x and y are fractions of the window from 0 to 1, not pixels as in MouseDown.
    static SDL_Event FingerDown(SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // Declared before the window, so the window is destroyed while the runtime still exists.
    core::Runtime runtime;
    std::unique_ptr<platform::Window> window;
};

TEST_F(InputTranslation, KeysButtonsAndFingersArriveAndTouchMadeMouseEventsDoNot) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_f;
    Push(key);
    SDL_Event fkey = key;
    fkey.key.keysym.sym = SDLK_F3;
    Push(fkey);
    SDL_Event press = MouseDown(SDL_BUTTON_LEFT, 40, 30);
    Push(press);
    SDL_Event fromTouch = press;
    // The right button sets it apart from the real left press: button 1 could only be down if this
    // event got through.
    fromTouch.button.button = SDL_BUTTON_RIGHT;
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    Push(fromTouch);
    Push(FingerDown(1, 7, 0.5f, 0.25f));
    Frame();

    EXPECT_TRUE(input::Input::GetKeyDown(input::Key::F));
    EXPECT_TRUE(input::Input::GetKeyDown(input::Key::F3));
    EXPECT_TRUE(input::Input::GetPointerButtonDown(0));
    EXPECT_FALSE(input::Input::GetPointerButton(1)) << "a mouse event made from a touch counts once, as the touch";
    auto touch = input::Input::FindTouch(7);
    ASSERT_TRUE(touch.has_value());
    // 0.5 of 320 pixels is 160, and 0.25 of 240 is 60.
    EXPECT_FLOAT_EQ(touch->position.x, 160);
    EXPECT_FLOAT_EQ(touch->position.y, 60);

    // No events this time: the press edge is gone after one frame, but the key stays held because
    // no key-up was pushed.
    Frame();
    EXPECT_FALSE(input::Input::GetKeyDown(input::Key::F));
    EXPECT_TRUE(input::Input::GetKey(input::Key::F));
}

// With SDL's mouse-to-touch hint the left button is a finger (once), the rest stays the mouse.
TEST_F(InputTranslation, TheMouseTouchHintMakesTheLeftButtonAFingerOnly) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    Push(MouseDown(SDL_BUTTON_LEFT, 40, 30));
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.state = SDL_BUTTON_LMASK;
    drag.motion.x = 60;
    drag.motion.xrel = 20;
    Push(drag);
    // Pushed by hand, because events put straight into the queue do not make SDL produce the
    // matching finger. 0.125 of 320 by 240 is (40, 30), the point of the mouse press.
    Push(FingerDown(SDL_MOUSE_TOUCHID, 0, 0.125f, 0.125f));
    Push(MouseDown(SDL_BUTTON_RIGHT, 40, 30));
    Frame();
    // Hints are global to the process. Resetting before the checks means a failed ASSERT cannot
    // leave it on for later tests.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    EXPECT_EQ(input::Input::TouchCount(), 1);
    ASSERT_TRUE(input::Input::FindTouch(0).has_value());
    EXPECT_FLOAT_EQ(input::Input::FindTouch(0)->position.x, 40);
    EXPECT_FLOAT_EQ(input::Input::GetAxis("Mouse X"), 0) << "a one-finger drag turns no camera";
    EXPECT_TRUE(input::Input::GetPointerButton(1)) << "the right button is still the mouse's";
}

} // namespace
