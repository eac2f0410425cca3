/*
 * Converts wrap modes to and from their text names; parsing compares against WrapModeName itself,
 * so the two directions cannot drift apart.
 */
#include "engine/animation/WrapMode.h"

namespace lurch::engine::animation {

std::string_view WrapModeName(WrapMode mode) {
    switch (mode) {
    case WrapMode::Once: return "once";
    case WrapMode::Loop: return "loop";
    case WrapMode::PingPong: return "pingPong";
    case WrapMode::ClampForever: return "clampForever";
    }
    return "once";
}

bool ParseWrapMode(std::string_view text, WrapMode& out) {
    for (WrapMode mode : {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong, WrapMode::ClampForever})
        if (text == WrapModeName(mode)) return out = mode, true;
    // Written back, this comes out as "once"; on unknown text `out` keeps its value.
    if (text == "clamp") return out = WrapMode::Once, true;
    return false;
}

} // namespace lurch::engine::animation
