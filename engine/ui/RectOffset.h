#pragma once
// Space kept free inside a layout group's rectangle, canvas units.
#include "engine/core/Reflect.h"

namespace lurch::engine::ui {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

void Describe(core::TypeBuilder<RectOffset>& type);

} // namespace lurch::engine::ui
