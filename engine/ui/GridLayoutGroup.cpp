/*
 * Places children in equal cells and reports the size such a grid would like. CellCounts turns the
 * constraint into columns and rows, which both PreferredSize and Arrange build on. Arrange handles
 * one axis per call, so a full layout takes a call for each, and a flexible grid needs its own
 * rectangle settled along the start axis before the counts mean anything.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::ui {

namespace {
// Rounds up for counts from zero: 7 children in 3 columns take 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// How many cells of `cell` fit in `room` with `gap` between them; at least one.
int Fitting(float room, float cell, float gap) {
    if (cell + gap <= 0) return 1;
    // Adding one gap to the room makes up for the last cell having none after it: room 320, cell
    // 100 and gap 10 give 330 / 110 = 3. The small extra keeps float error from losing an exact
    // fit.
    return std::max(1, int(std::floor((room + gap + 0.001f) / (cell + gap))));
}
} // namespace

// With at least one child both counts come out as 1 or more, which the divisions in Arrange rely
// on.
void GridLayoutGroup::CellCounts(int n, core::Vec2 size, int& columns, int& rows) const {
    int count = std::max(constraintCount, 1);
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        columns = count;
        rows = CeilDiv(n, columns);
        break;
    case GridConstraint::FixedRowCount:
        rows = count;
        columns = CeilDiv(n, rows);
        break;
    case GridConstraint::Flexible:
        if (startAxis == GridAxis::Horizontal) {
            columns = Fitting(size.x - padding.Horizontal(), cellSize.x, spacing.x);
            rows = CeilDiv(n, columns);
        } else {
            rows = Fitting(size.y - padding.Vertical(), cellSize.y, spacing.y);
            columns = CeilDiv(n, rows);
        }
        break;
    }
}

float GridLayoutGroup::PreferredSize(int axis, std::span<const LayoutChild> children, core::Vec2 ownSize) const {
    int n = int(children.size());
    int cells = 0;
    if (axis == 0) {
        // A flexible grid asks for a roughly square shape, as its width cannot depend on itself: 7
        // children ask for 3 columns.
        cells = constraint == GridConstraint::FixedColumnCount ? std::max(constraintCount, 1)
                : constraint == GridConstraint::FixedRowCount  ? CeilDiv(n, std::max(constraintCount, 1))
                                                               : int(std::ceil(std::sqrt(float(n))));
    } else {
        int columns = 0, rows = 0;
        CellCounts(n, ownSize, columns, rows);
        cells = rows;
    }
    cells = std::max(cells, 0);
    return Padding(axis) + float(cells) * cellSize[axis] + float(std::max(cells - 1, 0)) * spacing[axis];
}

void GridLayoutGroup::Arrange(int axis, std::span<LayoutChild> children, const Rect& ownRect) const {
    int n = int(children.size());
    if (n == 0) return;
    int columns = 0, rows = 0;
    CellCounts(n, ownRect.Size(), columns, rows);
    bool byRows = startAxis == GridAxis::Horizontal;
    int usedColumns = byRows ? std::min(columns, n) : CeilDiv(n, rows);
    // Counts the lines really filled, which can be fewer than CellCounts gave: 5 children with 4
    // fixed rows get 2 columns and, going row by row, fill only 3 rows. Alignment then works on
    // the block that is seen.
    int usedRows = byRows ? CeilDiv(n, columns) : std::min(rows, n);
    int used = axis == 0 ? usedColumns : usedRows;
    float required = float(used) * cellSize[axis] + float(used - 1) * spacing[axis];
    float inner = (axis == 0 ? ownRect.width : ownRect.height) - Padding(axis);
    float start = PaddingStart(axis) + (inner - required) * AlignmentFraction(axis);
    bool flip = axis == 0 ? (startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight)
                          : (startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight);
    for (int i = 0; i < n; ++i) {
        int column = byRows ? i % columns : i / rows;
        int row = byRows ? i / columns : i % rows;
        int cell = axis == 0 ? column : row;
        // Mirrors within the used cells, so with 3 columns the first child goes to column 2 and a
        // part-filled last row gathers at that side.
        if (flip) cell = used - 1 - cell;
        SetChildAlongAxis(*children[size_t(i)].rect, axis, start + float(cell) * (cellSize[axis] + spacing[axis]),
                          cellSize[axis]);
    }
}

void GridLayoutGroup::Describe(core::TypeBuilder<GridLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

} // namespace lurch::engine::ui
