// Layout groups and size fitters: stacks, grids, fitted containers (switched off and on), and
// the nested list of groups the level select builds.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Font.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace lurch::engine::ui::test {
namespace {

constexpr float EPS = 1e-3f;
constexpr float H = 1920; // canvas height at the reference screen

class LayoutGroupTest : public UiFixture {
protected:
    LayoutGroupTest() { ui.SetScreenSize(1080, 1920); }

    // A container hanging from the canvas's top-left corner.
    SceneObject& Container(Vec2 size) {
        return MakeElement("content", canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, size});
    }
    SceneObject& Child(SceneObject& parent, const std::string& name, Vec2 size) {
        return MakeElement(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
    }
    Rect R(SceneObject& o) { return CanvasRect(o, canvas); }

    SceneObject& canvas = MakeCanvas();
};

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenFromTheTopInsideItsPadding) {
    SceneObject& content = Container({400, 500});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    SceneObject& a = Child(content, "a", {100, 50});
    SceneObject& b = Child(content, "b", {200, 60});
    SceneObject& c = Child(content, "c", {150, 70});
    ui.UpdateLayout();
    EXPECT_EQ(R(a), (Rect{10, H - 80, 100, 50}));
    EXPECT_EQ(R(b), (Rect{10, H - 145, 200, 60}));
    EXPECT_EQ(R(c), (Rect{10, H - 220, 150, 70}));

    // Centred: the 370 units between the paddings, minus the child's width, split evenly.
    group.childAlignment = TextAnchor::UpperCenter;
    ui.UpdateLayout();
    EXPECT_NEAR(R(a).x, 10 + (370 - 100) / 2.0f, EPS);
    EXPECT_NEAR(R(b).x, 10 + (370 - 200) / 2.0f, EPS);

    // Controlled and expanded across, the children fill the width between the paddings.
    group.childControlWidth = true;
    ui.UpdateLayout();
    EXPECT_NEAR(R(c).x, 10, EPS);
    EXPECT_NEAR(R(c).width, 370, EPS);
}

TEST_F(LayoutGroupTest, SizeFitterGrowsWithItsChildrenAndKeepsItsSizeWhileSwitchedOff) {
    SceneObject& content = Container({400, 10});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 30, 40};
    group.spacing = 5;
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = FitMode::PreferredSize;
    Child(content, "a", {100, 50});
    Child(content, "b", {100, 60});
    ui.UpdateLayout();
    // 30 + 50 + 5 + 60 + 40; the pivot is at the top, so the top edge stays put.
    EXPECT_EQ(R(content), (Rect{0, H - 185, 400, 185}));
    EXPECT_FLOAT_EQ(RectOf(content).sizeDelta.y, 185);

    fitter.SetEnabled(false);
    Child(content, "c", {100, 100});
    ui.UpdateLayout();
    EXPECT_NEAR(R(content).height, 185, EPS) << "switched off, the container keeps its last size";

    fitter.SetEnabled(true);
    ui.UpdateLayout();
    EXPECT_NEAR(R(content).height, 290, EPS);
    EXPECT_NEAR(R(content).width, 400, EPS) << "the width is not fitted";
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCornerAndFixesItsColumnCount) {
    SceneObject& content = Container({500, 10});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 20};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&Child(content, "cell" + std::to_string(i), {1, 1}));
    ui.UpdateLayout();
    EXPECT_NEAR(R(content).height, 3 * 80 + 2 * 20, EPS);
    EXPECT_EQ(R(*cells[0]), (Rect{0, H - 80, 100, 80}));
    EXPECT_EQ(R(*cells[4]), (Rect{110, H - 180, 100, 80})); // column 1, row 1
    EXPECT_EQ(R(*cells[6]), (Rect{0, H - 280, 100, 80}));   // first of the third row

    grid.startCorner = GridCorner::UpperRight;
    ui.UpdateLayout();
    EXPECT_NEAR(R(*cells[0]).x, 220, EPS) << "from the right: the first cell takes the third column";

    // Flexible: as many columns as fit (350 wide: three cells of 100 with two gaps of 10).
    grid.startCorner = GridCorner::UpperLeft;
    grid.constraint = GridConstraint::Flexible;
    RectOf(content).sizeDelta.x = 350;
    ui.UpdateLayout();
    EXPECT_NEAR(R(*cells[3]).x, 0, EPS);
    EXPECT_NEAR(R(*cells[3]).YMax(), H - 100, EPS) << "the fourth cell starts the second row";
    EXPECT_NEAR(R(content).height, 3 * 80 + 2 * 20, EPS);
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenTakeNoPlaceAndKeepTheirOwnPlacement) {
    SceneObject& content = Container({400, 10});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    Child(content, "a", {100, 50});
    SceneObject& overlay = MakeElement("overlay", content, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    overlay.AddComponent<LayoutElement>().ignoreLayout = true;
    SceneObject& off = Child(content, "off", {100, 500});
    off.SetActive(false);
    SceneObject& b = Child(content, "b", {100, 50});
    ui.UpdateLayout();
    EXPECT_NEAR(R(content).height, 110, EPS);
    EXPECT_NEAR(R(b).YMax(), H - 60, EPS);
    EXPECT_EQ(R(overlay), R(content)) << "the overlay still stretches over its parent";
}

TEST_F(LayoutGroupTest, NestedFittedGroupsSizeTheListBottomUp) {
    // The level list: a fitted column of group blocks, each a fitted two-column grid of items.
    SceneObject& list = Container({400, 10});
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.spacing = 15;
    list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    std::vector<SceneObject*> blocks;
    for (int g = 0; g < 2; ++g) {
        SceneObject& block = Child(list, "group" + std::to_string(g), {400, 10});
        auto& grid = block.AddComponent<GridLayoutGroup>();
        grid.cellSize = {150, 80};
        grid.spacing = {0, 20};
        grid.padding.top = 10;
        grid.constraint = GridConstraint::FixedColumnCount;
        grid.constraintCount = 2;
        block.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        for (int i = 0; i < 3 + g * 2; ++i) Child(block, "level" + std::to_string(i), {1, 1});
        blocks.push_back(&block);
    }
    ui.UpdateLayout();
    // Group 0: 3 items -> 2 rows: 10 + 80 + 20 + 80 = 190. Group 1: 5 items -> 3 rows: 290.
    EXPECT_NEAR(R(*blocks[0]).height, 190, EPS);
    EXPECT_NEAR(R(*blocks[1]).height, 290, EPS);
    EXPECT_NEAR(R(list).height, 190 + 15 + 290, EPS);
    EXPECT_NEAR(R(*blocks[1]).YMax(), H - 205, EPS);
    // Groups are placed with their top at the column's running edge; read their anchored y
    // the way the level list scrolls to one: |y| of the block's anchored position.
    EXPECT_NEAR(RectOf(*blocks[1]).anchoredPosition.y, -205 - 290 * 0.5f, EPS);
}

TEST_F(LayoutGroupTest, FittedTextTakesItsMeasuredSizeAndRowsShareWidthWhenExpanded) {
    SceneObject& label = MakeElement("label", canvas);
    Text& text = label.AddComponent<Text>();
    text.text = "Level 12\nLocked";
    text.fontSize = 40;
    auto& fitter = label.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = FitMode::PreferredSize;
    ui.UpdateLayout();
    auto font = Font::Default();
    ASSERT_TRUE(font);
    std::u32string codepoints = TextLayout::Decode(text.text);
    TextLayoutSettings settings{40, 1, TextAnchor::MiddleCenter, true};
    float width = TextLayout::PreferredWidth(*font, codepoints, settings);
    EXPECT_GT(width, 100);
    EXPECT_NEAR(R(label).width, width, EPS);
    float lineHeight = font->Ascent(40) - font->Descent(40) + font->LineGap(40);
    EXPECT_NEAR(R(label).height, lineHeight + (font->Ascent(40) - font->Descent(40)), EPS) << "two lines";

    SceneObject& row = Container({600, 100});
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.childControlWidth = true;
    h.spacing = 30;
    SceneObject& left = Child(row, "left", {100, 100});
    SceneObject& right = Child(row, "right", {100, 100});
    ui.UpdateLayout();
    // 600 less one gap of 30, shared by two children of preferred width 100.
    EXPECT_NEAR(R(left).width, 285, EPS);
    EXPECT_NEAR(R(right).x, 315, EPS);
}

} // namespace
} // namespace lurch::engine::ui::test
