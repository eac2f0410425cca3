#pragma once
// Children in cells of one size, filled row by row (or column by column) from a start corner.
// The number of columns is fixed, or follows from the number of rows, or (Flexible) is as many
// as fit the group's width.
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace lurch::engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <> struct EnumNames<GridCorner> {
    static constexpr const char* TYPE = "grid corner";
    static constexpr const char* NAMES[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
template <> struct EnumNames<GridAxis> {
    static constexpr const char* TYPE = "grid axis";
    static constexpr const char* NAMES[] = {"Horizontal", "Vertical"};
};
template <> struct EnumNames<GridConstraint> {
    static constexpr const char* TYPE = "grid constraint";
    static constexpr const char* NAMES[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};

} // namespace lurch::engine::ui

namespace lurch::engine::core {
template <> struct Codec<ui::GridCorner> : ui::NamedEnumCodec<ui::GridCorner> {};
template <> struct Codec<ui::GridAxis> : ui::NamedEnumCodec<ui::GridAxis> {};
template <> struct Codec<ui::GridConstraint> : ui::NamedEnumCodec<ui::GridConstraint> {};
} // namespace lurch::engine::core

namespace lurch::engine::ui {

class GridLayoutGroup final : public LayoutGroup {
    LURCH_TYPE(GridLayoutGroup)
public:
    core::Vec2 cellSize{100, 100};
    core::Vec2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    float PreferredSize(int axis, std::span<const LayoutChild> children, core::Vec2 ownSize) const override;
    void Arrange(int axis, std::span<LayoutChild> children, const Rect& ownRect) const override;

    // Columns and rows the children take in a rectangle of `size`.
    void CellCounts(int childCount, core::Vec2 size, int& columns, int& rows) const;
};

} // namespace lurch::engine::ui
