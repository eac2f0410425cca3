#pragma once
// An axis-aligned rectangle: x, y is its minimum corner. In UI local space y points up, so
// (x, y) is the lower-left corner.
#include <algorithm>

#include "engine/core/Math.h"

namespace lurch::engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    core::Vec2 Min() const { return {x, y}; }
    core::Vec2 Max() const { return {x + width, y + height}; }
    core::Vec2 Size() const { return {width, height}; }
    core::Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(core::Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;

    static Rect FromMinMax(core::Vec2 mn, core::Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    // Empty (zero size at the overlap's corner) when they do not overlap.
    static Rect Intersect(const Rect& p, const Rect& q) {
        float x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
        float x1 = std::max(x0, std::min(p.XMax(), q.XMax())), y1 = std::max(y0, std::min(p.YMax(), q.YMax()));
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace lurch::engine::ui
