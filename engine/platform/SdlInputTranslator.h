#pragma once
// Turns one SDL event into the input module's feeds. Internal to the window platform.
union SDL_Event;

namespace lurch::engine::input {
class InputState;
}

namespace lurch::engine::platform {

struct InputTranslation {
    int windowWidth = 0, windowHeight = 0;
    float pixelScaleX = 1, pixelScaleY = 1; // window coordinates to drawable pixels (above 1 on dense displays)
    // The left mouse button plays a finger (SDL_HINT_MOUSE_TOUCH_EVENTS): a desktop or a
    // scripted pointer then drives the game as a phone does. The other buttons and the wheel
    // stay the mouse's.
    bool mouseAsTouch = false;
};

void TranslateInputEvent(const SDL_Event& event, input::InputState& input, const InputTranslation& how);

} // namespace lurch::engine::platform
