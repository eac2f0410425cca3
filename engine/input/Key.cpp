/*
 * Converts keys to and from names, characters and function-key numbers. One name table indexed by
 * the enum's value serves both directions, so its order has to match the enum. The conversions
 * answer Key::None for input they don't recognise, and the scene-data reader turns that answer
 * into an error.
 */
#include "engine/input/Key.h"

#include <array>

namespace lurch::engine::input {

namespace {
// A surplus name fails to compile, but a forgotten one would only leave an empty view at the end.
constexpr std::array<std::string_view, KEY_COUNT> NAMES = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Left", "Right", "Up", "Down",
    "Space", "Escape", "Return", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
};
} // namespace

std::string_view KeyName(Key key) {
    const int index = int(key);
    return index >= 0 && index < KEY_COUNT ? NAMES[size_t(index)] : NAMES[0];
}

Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return Key(i);
    return Key::None;
}

Key KeyFromCharacter(char c) {
    // 'c' is 2 past 'a', which gives Key::A + 2, Key::C.
    if (c >= 'a' && c <= 'z') return Key(int(Key::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return Key(int(Key::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return Key(int(Key::Digit0) + (c - '0'));
    if (c == ' ') return Key::Space;
    return Key::None;
}

Key FunctionKey(int number) {
    if (number < 1 || number > 12) return Key::None;
    // 5 gives Key::F1 + 4, Key::F5.
    return Key(int(Key::F1) + number - 1);
}

} // namespace lurch::engine::input

namespace lurch::engine::core {

bool Codec<input::Key>::Read(input::Key& out, const Value& v, ReadContext& c) {
    if (!v.IsString()) return c.Fail("expected a key name such as \"G\" or \"Space\", found " + v.Describe());
    // Accepted before the lookup, so a None from KeyFromName below can only mean an unknown name.
    // A failed read leaves `out` untouched.
    if (v.AsString() == "None") return out = input::Key::None, true;
    input::Key key = input::KeyFromName(v.AsString());
    if (key == input::Key::None) return c.Fail("unknown key '" + v.AsString() + "' (letters, Digit0-Digit9, F1-F12, Left, Space, Escape...)");
    out = key;
    return true;
}

} // namespace lurch::engine::core
