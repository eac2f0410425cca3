/*
 * Numbers the axes so that they can index a bone track's curve arrays.
 */
#pragma once

namespace lurch::engine::animation {

enum class Axis { X = 0, Y = 1, Z = 2 };

} // namespace lurch::engine::animation
