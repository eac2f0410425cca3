#pragma once
// Turns one SDL event into the input module's feeds. Internal to the window platform.
union SDL_Event;

namespace lurch::engine::input {
class InputState;
}

namespace lurch::engine::platform {

// `pixelScale` maps window coordinates to drawable pixels (above 1 on dense displays).
void TranslateInputEvent(const SDL_Event& event, input::InputState& input, int windowWidth, int windowHeight,
                         float pixelScaleX, float pixelScaleY);

} // namespace lurch::engine::platform
