/*
 * Turns a "#RRGGBB" string into a colour with channels from 0 to 1, taking hex digits of either
 * case.
 */
#include "engine/ui/SpritePalette.h"

namespace lurch::engine::ui {

core::Color SpritePalette::Hex(std::string_view rgb, float alpha) {
    auto digit = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    if (rgb.size() != 7 || rgb[0] != '#') return {1, 0, 1, alpha};
    float channel[3];
    for (int i = 0; i < 3; ++i) {
        int hi = digit(rgb[size_t(1 + 2 * i)]), lo = digit(rgb[size_t(2 + 2 * i)]);
        if (hi < 0 || lo < 0) return {1, 0, 1, alpha};
        // Two digits make 0 to 255: "9C" is 9 * 16 + 12 = 156, about 0.61.
        channel[i] = float(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], alpha};
}

} // namespace lurch::engine::ui
