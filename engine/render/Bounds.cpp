/*
 * Grows, transforms and tests axis-aligned boxes, where `empty` marks corners that hold no point
 * yet and so must not be used.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace lurch::engine::render {

void Bounds::Encapsulate(const core::Vec3& point) {
    if (empty) {
        // The first point replaces both corners; a min and max against the default zeros would
        // pull the origin into the box.
        min = max = point;
        empty = false;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    if (other.empty) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
}

Bounds Bounds::Transformed(const core::Mat4& matrix) const {
    if (empty) return *this;
    // Centre and extents through the matrix: the absolute matrix maps extents to extents.
    const core::Vec3 center = core::Vec3(matrix * core::Vec4(Center(), 1.0f));
    const core::Vec3 extents = Extents();
    core::Vec3 out(0.0f);
    // glm indexes the column first. Half sizes of 1 and 1 turned 45 degrees about Z give about
    // 1.41 along x.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[row] += std::fabs(matrix[col][row]) * extents[col];
    Bounds result;
    result.min = center - out;
    result.max = center + out;
    result.empty = false;
    return result;
}

bool Bounds::Intersects(const Bounds& other) const {
    if (empty || other.empty) return false;
    // Boxes that merely touch count as intersecting.
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
           min.z <= other.max.z && max.z >= other.min.z;
}

} // namespace lurch::engine::render
