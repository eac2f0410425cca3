#pragma once
// How a clip or a curve goes on past its end.
#include <string>
#include <string_view>

#include "engine/core/Codec.h"

namespace lurch::engine::animation {

enum class WrapMode {
    Once,         // to the end, then stop (a curve holds its end value)
    Loop,         // from the start again
    PingPong,     // forwards, then backwards
    ClampForever, // hold the end and keep playing
};

std::string_view WrapModeName(WrapMode mode);
// Accepts the names WrapModeName gives, and "clamp" for Once.
bool ParseWrapMode(std::string_view text, WrapMode& out);

} // namespace lurch::engine::animation

namespace lurch::engine::core {

// Scene files name wrap modes: "once", "loop", "pingPong", "clampForever".
template <> struct Codec<animation::WrapMode> {
    static std::string Name() { return "wrap mode"; }
    static bool Read(animation::WrapMode& out, const Value& v, ReadContext& c) {
        if (v.IsString() && animation::ParseWrapMode(v.AsString(), out)) return true;
        return c.Fail(detail::Mismatch("wrap mode (once, loop, pingPong or clampForever)", v));
    }
    static Value Write(animation::WrapMode in, WriteContext&) { return std::string(animation::WrapModeName(in)); }
};

} // namespace lurch::engine::core
