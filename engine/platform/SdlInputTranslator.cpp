/*
 * Maps one SDL event to at most one feed call on the input state, with positions converted to
 * drawable pixels. Keys and buttons go through lookup functions whose "no match" results drop the
 * event. One physical action can reach SDL both as mouse and as finger events, so those cases
 * filter by device id and `mouseAsTouch` to let one of the two through.
 */
#include "engine/platform/SdlInputTranslator.h"

#include <SDL.h>

#include "engine/input/InputState.h"
#include "engine/input/Key.h"

namespace lurch::engine::platform {
namespace {

using input::Key;

Key KeyFromSdl(SDL_Keycode sym) {
    // SDL's keycodes for letters, digits and space are their ASCII values, so the cast to char
    // loses nothing: SDLK_a is 97, 'a'.
    if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9) || sym == SDLK_SPACE)
        return input::KeyFromCharacter(char(sym));
    // SDL numbers F1 to F12 consecutively: SDLK_F5 - SDLK_F1 + 1 gives 5.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return input::FunctionKey(int(sym - SDLK_F1) + 1);
    switch (sym) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape; // a phone's back key steps back as Escape does
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::None;
    }
}

// SDL counts left, middle, right, while here right is 1 and middle is 2, so its number cannot be
// passed through. -1 marks a button with no slot, which the caller skips.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

} // namespace

void TranslateInputEvent(const SDL_Event& e, input::InputState& in, const InputTranslation& how) {
    const float sx = how.pixelScaleX, sy = how.pixelScaleY;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (Key key = KeyFromSdl(e.key.keysym.sym); key != Key::None) in.FeedKey(key, e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Mouse events SDL makes from touches would count each finger twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (how.mouseAsTouch && e.button.button == SDL_BUTTON_LEFT) break; // it arrives as a finger
        int button = ButtonFromSdl(e.button.button);
        if (button >= 0)
            in.FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, {float(e.button.x) * sx, float(e.button.y) * sy});
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // A finger's drag moves no "Mouse X"; the left-button drag made into one must not either.
        if (how.mouseAsTouch && (e.motion.state & SDL_BUTTON_LMASK)) break;
        in.FeedMouseMotion({float(e.motion.x) * sx, float(e.motion.y) * sy},
                           {float(e.motion.xrel) * sx, float(e.motion.yrel) * sy});
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // SDL reports a flipped wheel with its sign reversed; negating it gives both settings the
        // same direction.
        in.FeedMouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID && !how.mouseAsTouch) break; // the mouse is fed as itself
        input::TouchPhase phase = e.type == SDL_FINGERDOWN   ? input::TouchPhase::Began
                                  : e.type == SDL_FINGERUP ? input::TouchPhase::Ended
                                                           : input::TouchPhase::Moved;
        // Finger positions are fractions of the window, so they are scaled to window size and then
        // to pixels: 0.5 in an 800-wide window at scale 2 gives 800.
        in.FeedTouch(int64_t(e.tfinger.fingerId), phase,
                     {e.tfinger.x * float(how.windowWidth) * sx, e.tfinger.y * float(how.windowHeight) * sy});
        break;
    }
    default: break;
    }
}

} // namespace lurch::engine::platform
