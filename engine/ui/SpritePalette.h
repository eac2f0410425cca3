#pragma once
// Colours of the code-drawn sprites: warm, bright, with one dark outline tone for all icons.
#include <string_view>

#include "engine/core/Math.h"

namespace lurch::engine::ui {

class SpritePalette {
public:
    // "#RRGGBB" with an alpha; a malformed string gives magenta, which is hard to miss.
    static core::Color Hex(std::string_view rgb, float alpha = 1);
    static core::Color Outline() { return Hex("#2B1B17"); }
    static core::Color White(float alpha = 1) { return {1, 1, 1, alpha}; }
};

} // namespace lurch::engine::ui
