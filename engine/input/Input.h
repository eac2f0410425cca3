#pragma once
// What game code reads: the input of the current runtime (InputState.h has the rules). With no
// runtime everything reads as released, zero and empty.
//
//   if (Input::GetKeyDown(Key::F)) following = !following;
//   x += Input::GetAxis("Mouse X") * rotationSensitivity;
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace lurch::engine::input {

class InputState;

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // 0 left (or the finger that drives the pointer), 1 right, 2 middle.
    static bool GetPointerButton(int button);
    static bool GetPointerButtonDown(int button);
    static bool GetPointerButtonUp(int button);
    static core::Vec2 PointerPosition();
    static std::vector<Touch> Touches();
    static int TouchCount();
    static std::optional<Touch> FindTouch(int64_t fingerId);
    static float GetAxis(std::string_view name);

    static void SetCursorLocked(bool locked);
    static bool CursorLocked();
    static void SetCursorVisible(bool visible);
    static bool CursorVisible();

    // The current runtime's state (made on first use); null with no runtime.
    static InputState* State();
};

} // namespace lurch::engine::input
