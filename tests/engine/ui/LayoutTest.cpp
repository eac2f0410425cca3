// Rectangles from anchors, pivots and offsets, checked against hand-computed values at two
// screen sizes, and what the layout writes back (Transform, canvas scale).
#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace lurch::engine::ui::test {
namespace {

constexpr float EPS = 1e-3f;

// Compares field by field with a tolerance, because the stretched cases and the 2/3 scale leave
// float rounding that an exact comparison would trip over. EXPECT_ rather than ASSERT_ lets one
// bad rectangle report and the remaining cases still run; the text in what tells them apart.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, EPS) << what;
    EXPECT_NEAR(actual.y, expected.y, EPS) << what;
    EXPECT_NEAR(actual.width, expected.width, EPS) << what;
    EXPECT_NEAR(actual.height, expected.height, EPS) << what;
}

// The canvas follows the width (reference 1080 wide): a 1080 x 2340 phone is 1080 x 2340
// canvas units at scale 1; a 720 x 1280 screen is 1080 x 1920 units at scale 2/3.
struct Screen {
    int width, height;
    float scale;
    float W, H; // canvas units
};
// In each row W * scale and H * scale must give back the pixel size (1920 * 2/3 = 1280), since the
// test multiplies expected canvas units by scale to check pixels.
const Screen SCREENS[] = {{1080, 2340, 1.0f, 1080, 2340}, {720, 1280, 2.0f / 3.0f, 1080, 1920}};

struct Case {
    const char* name;
    Placement placement;
    bool nestedInCentred; // child of the "centred" element instead of the canvas
    // Runs once, after the element is made and before the first layout; nullptr when the placement
    // alone describes the case.
    std::function<void(RectTransform&)> extra;
    // A function rather than a fixed Rect, because the same case is checked against two canvas
    // heights.
    std::function<Rect(float W, float H)> expected; // canvas units, origin lower-left
};

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsGiveHandComputedRectanglesAtTwoScreenSizes) {
    // Worked example, the bottom bar: its anchors span the whole width W, so a size of -100 gives
    // W - 100; the pivot sits at W / 2, which puts the left edge at W / 2 - (W - 100) / 2 = 50.
    // The nested case starts from the centred box's top-right corner (640, H / 2 + 50), goes 5 in
    // and then 50 back to its own lower-left: (585, H / 2 - 5).
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, false, nullptr,
         [](float, float H) { return Rect{440, H / 2 - 50, 200, 100}; }},
        {"top-left corner, pivot at its own top-left", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 120}}, false, nullptr,
         [](float, float H) { return Rect{20, H - 150, 300, 120}; }},
        {"stretched with corner offsets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false,
         [](RectTransform& r) {
             // With anchors on the parent's corners, the offsets are the gaps to those corners:
             // lower-left at (10, 20), upper-right at (W - 30, H - 40), hence a size of W - 40 by
             // H - 60.
             r.SetOffsetMin({10, 20});
             r.SetOffsetMax({-30, -40});
         },
         [](float W, float H) { return Rect{10, 20, W - 40, H - 60}; }},
        {"stretched with corner offsets and an off-centre pivot", {{0, 0}, {1, 1}, {0.2f, 0.7f}, {0, 0}, {0, 0}}, false,
         [](RectTransform& r) {
             // Same offsets and same expected rectangle as the case before: the pivot changes how
             // the offsets are stored as position and size, not where the edges end up.
             r.SetOffsetMin({10, 20});
             r.SetOffsetMax({-30, -40});
         },
         [](float W, float H) { return Rect{10, 20, W - 40, H - 60}; }},
        {"bottom bar stretched across", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 150}}, false, nullptr,
         [](float W, float) { return Rect{50, 50, W - 100, 150}; }},
        {"right edge, pivot on its right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 25}, {80, 60}}, false, nullptr,
         [](float W, float H) { return Rect{W - 90, H / 2 - 5, 80, 60}; }},
        {"inside the centred element's top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}}, true, nullptr,
         [](float, float H) { return Rect{585, H / 2 - 5, 50, 50}; }},
        {"off-centre pivot moves the box, not the anchor point", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {200, 100}},
         false, nullptr, [](float W, float H) { return Rect{W / 2 - 50, H / 2 - 75, 200, 100}; }},
    };
    SceneObject& canvas = MakeCanvas();
    // The first case must stay the centred one: it is made ahead of the loop because a later case
    // hangs from it.
    SceneObject& centred = MakeElement("centred", canvas, cases[0].placement);
    // Kept in the order of cases, so that made[i] is the element of cases[i]; the loop below
    // therefore starts at 1.
    std::vector<SceneObject*> made{&centred};
    for (size_t i = 1; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SceneObject& e = MakeElement(c.name, c.nestedInCentred ? centred : canvas, c.placement);
        if (c.extra) c.extra(RectOf(e));
        made.push_back(&e);
    }
    // The elements are made once and laid out again for each screen, so the second pass also shows
    // that nothing is left over from the first size.
    for (const Screen& screen : SCREENS) {
        ui.SetScreenSize(screen.width, screen.height);
        ui.UpdateLayout();
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactorInUse(), screen.scale, 1e-6f);
        for (size_t i = 0; i < std::size(cases); ++i) {
            std::string what = std::string(cases[i].name) + " at " + std::to_string(screen.width) + "x" +
                               std::to_string(screen.height);
            Rect expected = cases[i].expected(screen.W, screen.H);
            ExpectRect(CanvasRect(*made[i], canvas), expected, what);
            // In screen pixels (what is drawn and hit) the same box is scaled.
            Vec2 corners[4];
            // Corner 0 is the lower-left and corner 2 the upper-right, so between them the two
            // checks cover one horizontal and one vertical edge. At 720 x 1280 the centred box's
            // left edge is 440 * 2/3 = 293.33 pixels.
            RectOf(*made[i]).GetWorldCorners(corners);
            EXPECT_NEAR(corners[0].x, expected.x * screen.scale, 1e-2f) << what;
            EXPECT_NEAR(corners[2].y, expected.YMax() * screen.scale, 1e-2f) << what;
        }
    }
}

TEST_F(LayoutTest, OffsetSettersKeepTheOtherCornerAndMatchAnchoredPositionAndSize) {
    SceneObject& canvas = MakeCanvas();
    // No layout runs in this test: the offset setters and getters work directly on
    // anchoredPosition and sizeDelta.
    RectTransform& r = RectOf(MakeElement("box", canvas, {{0, 0}, {1, 1}, {0.2f, 0.7f}, {0, 0}, {0, 0}}));
    r.SetOffsetMin({10, 20});
    // Each setter keeps the corner set before it. After the first call the size is (-10, -20) with
    // the upper corner still at 0; this call makes it (-40, -60) and the position (2, -22).
    r.SetOffsetMax({-30, -40});
    // sizeDelta = offsetMax - offsetMin; anchoredPosition = offsetMin + sizeDelta * pivot.
    EXPECT_NEAR(r.sizeDelta.x, -40, EPS);
    EXPECT_NEAR(r.sizeDelta.y, -60, EPS);
    EXPECT_NEAR(r.anchoredPosition.x, 10 - 40 * 0.2f, EPS);
    EXPECT_NEAR(r.anchoredPosition.y, 20 - 60 * 0.7f, EPS);
    EXPECT_NEAR(r.OffsetMin().x, 10, EPS);
    EXPECT_NEAR(r.OffsetMax().y, -40, EPS);
    r.SetOffsetMin({0, 0});
    // The size has shrunk to (-30, -40) by now; had the setter moved the box instead of one
    // corner, the upper offset would have shifted by (-10, -20) as well.
    EXPECT_NEAR(r.OffsetMax().x, -30, EPS) << "moving one corner left the other alone";
    EXPECT_NEAR(r.OffsetMax().y, -40, EPS);
}

TEST_F(LayoutTest, RotationAndScaleComeFromTheTransformAndTurnAboutThePivot) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& box = MakeElement("box", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // The unequal scale makes the order visible: scaling comes before turning. The other way
    // round, the corner (-100, -50) would turn to (50, -100) and then stretch to (100, -100).
    RectOf(box).SetLocalScale({2, 1, 1});
    // At the reference size one canvas unit is one pixel, so the box's pivot is at pixel (540,
    // 960) and the local corner can be added to it directly.
    ui.SetScreenSize(1080, 1920);
    ui.UpdateLayout();
    Vec2 corners[4];
    RectOf(box).GetWorldCorners(corners);
    // Local lower-left (-100, -50) scaled to (-200, -50), turned a quarter anticlockwise: (50, -200).
    EXPECT_NEAR(corners[0].x, 540 + 50, EPS);
    EXPECT_NEAR(corners[0].y, 960 - 200, EPS);
    EXPECT_FLOAT_EQ(RectOf(box).LocalScale().x, 2.0f);
}

TEST_F(LayoutTest, CanvasScaleIsTheCanvasLocalScaleSoPixelsOverItPlaceAnElementUnderTheFinger) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& knob = MakeElement("knob", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {120, 120}});
    ui.SetScreenSize(720, 1280);
    ui.UpdateLayout();
    // The scale has to be read after UpdateLayout, which works it out from the screen size.
    core::Vec3 scale = RectOf(canvas).LocalScale();
    EXPECT_NEAR(scale.x, 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(scale.y, 2.0f / 3.0f, 1e-6f);
    // A finger at window pixel (300, 1000) is (300, 280) in event pixels (y up).
    Vec2 finger(300, 280);
    // Pixels divided by the scale give canvas units: 300 / (2/3) = 450 and 280 / (2/3) = 420. They
    // can be assigned as they are because the knob is anchored to the canvas's lower-left corner,
    // where event pixels also start.
    RectOf(knob).anchoredPosition = {finger.x / scale.x, finger.y / scale.y};
    // A second layout is needed to carry the new anchoredPosition into the Transform read below.
    ui.UpdateLayout();
    core::Vec3 pivot = knob.GetTransform().Position();
    EXPECT_NEAR(pivot.x, 300, EPS);
    EXPECT_NEAR(pivot.y, 280, EPS);
    // The Transform now relates elements: the knob's pivot seen from the canvas is its
    // position in canvas units.
    core::Vec3 local = canvas.GetTransform().InverseTransformPoint(pivot);
    core::Vec2 canvasSize = RectOf(canvas).GetRect().Size();
    // Local coordinates count from the canvas's centre, so half its size is added to count from
    // the corner: -90 + 540 = 450, and in y -540 + 960 = 420.
    EXPECT_NEAR(local.x + canvasSize.x / 2, 450, EPS);
    EXPECT_NEAR(local.y + canvasSize.y / 2, 420, EPS);
}

TEST(CanvasScaleTest, ScalerBlendsWidthAndHeightRatiosGeometrically) {
    struct Row {
        CanvasScaleMode mode;
        float constant;
        Vec2 reference;
        float match;
        Vec2 screen;
        float expected;
    };
    // The blend is (width ratio)^(1 - match) * (height ratio)^match. The 2340 x 1080 row tells it
    // from a plain average: the ratios are 2.167 and 0.5625, whose geometric mean is about 1.104,
    // while the arithmetic mean would be about 1.365. ConstantPixelSize returns its constant
    // whatever the reference and match.
    const Row rows[] = {
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, 0, {1080, 2340}, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, 1, {1080, 2340}, 2340.0f / 1920.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, 0.5f, {1080, 2340}, std::sqrt(2340.0f / 1920.0f)},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1920, 1080}, 1, {1280, 720}, 2.0f / 3.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, 0.5f, {2340, 1080}, std::sqrt(2340.0f / 1080 * 1080 / 1920)},
        {CanvasScaleMode::ConstantPixelSize, 1.5f, {1080, 1920}, 0.5f, {1280, 720}, 1.5f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {0, 0}, 0.5f, {1280, 720}, 1.0f}, // no reference: 1:1
    };
    for (const Row& r : rows)
        EXPECT_NEAR(Canvas::ComputeScale(r.mode, r.constant, r.reference, r.match, r.screen), r.expected, 1e-5f)
            << r.screen.x << "x" << r.screen.y << " match " << r.match;
}

TEST_F(LayoutTest, ForcedUpdateMakesRectanglesCurrentWithinTheFrame) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& row = MakeElement("row", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 100}});
    ui.SetScreenSize(1080, 1920);
    ui.UpdateLayout();
    // Writing the field changes the input alone; the computed rectangle stays that of the last
    // layout until another one runs.
    RectOf(row).anchoredPosition.y = -300;
    EXPECT_NEAR(CanvasRect(row, canvas).YMax(), 1920, EPS) << "until the next layout";
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(CanvasRect(row, canvas).YMax(), 1620, EPS);
    // 960 is half the canvas height of 1920. The pivot is at the row's top, 300 below the canvas's
    // top edge, so it ends up 660 above the centre.
    EXPECT_NEAR(row.GetTransform().LocalPosition().y, 960 - 300, EPS)
        << "its pivot, on its top edge, seen from the canvas centre";
}

TEST_F(LayoutTest, InactiveObjectsAndObjectsWithoutARectangleAreLeftOut) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& hidden = MakeElement("hidden", canvas);
    hidden.SetActive(false);
    SceneObject& plain = runtime.CreateObject("plain", &canvas.GetTransform());
    // Active and with a rectangle of its own, yet still skipped: layout does not pass through a
    // parent that has none.
    SceneObject& under = MakeElement("under plain", plain);
    ui.UpdateLayout();
    EXPECT_FALSE(RectOf(hidden).WasLaidOut());
    EXPECT_FALSE(RectOf(under).WasLaidOut());
    // Being skipped is not lasting; the next layout picks the object up.
    hidden.SetActive(true);
    ui.UpdateLayout();
    EXPECT_TRUE(RectOf(hidden).WasLaidOut());
}

} // namespace
} // namespace lurch::engine::ui::test
