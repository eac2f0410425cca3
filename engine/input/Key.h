#pragma once
// The keyboard keys the game can read. Letters, digits and function keys are contiguous, so a
// platform maps them with arithmetic (KeyFromCharacter, FunctionKey) and the rest one by one.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Codec.h"

namespace lurch::engine::input {

enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Left, Right, Up, Down,
    Space, Escape, Return, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

inline constexpr int KEY_COUNT = int(Key::Count);

// "A", "Digit0", "F1", "Space"...; "None" for anything out of range.
std::string_view KeyName(Key key);
// The key with that name (exact case); None when there is none.
Key KeyFromName(std::string_view name);
// 'a'..'z' and 'A'..'Z' give the letter keys, '0'..'9' the digits, ' ' Space; anything else None.
Key KeyFromCharacter(char c);
// F1..F12 for 1..12, None otherwise.
Key FunctionKey(int number);

} // namespace lurch::engine::input

namespace lurch::engine::core {
// Scene data names keys as KeyName writes them: "G", "Digit1", "F5", "Space".
template <> struct Codec<input::Key> {
    static std::string Name() { return "key"; }
    static bool Read(input::Key& out, const Value& v, ReadContext& c);
    static Value Write(input::Key in, WriteContext&) { return Value(std::string(input::KeyName(in))); }
};
} // namespace lurch::engine::core
