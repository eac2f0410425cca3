#pragma once
// Where text sits in its rectangle, and where a layout group puts its children.
#include "engine/ui/EnumCodec.h"

namespace lurch::engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <> struct EnumNames<TextAnchor> {
    static constexpr const char* TYPE = "alignment";
    static constexpr const char* NAMES[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
// 0 upper, 0.5 middle, 1 lower: measured down from the top.
inline float VerticalFractionFromTop(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

} // namespace lurch::engine::ui

namespace lurch::engine::core {
template <> struct Codec<ui::TextAnchor> : ui::NamedEnumCodec<ui::TextAnchor> {};
} // namespace lurch::engine::core
