// What the canvas hands the renderer: pixel positions (y down), texture coordinates, colours,
// and few commands; images simple, sliced and filled; groups, masks and culling.
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace lurch::engine::ui::test {
namespace {

constexpr float EPS = 1e-3f;

class DrawListTest : public UiFixture {
protected:
    DrawListTest() { ui.SetScreenSize(1080, 1920); }
    // An image whose rectangle is (x, y, w, h) in canvas units from the lower-left corner.
    Image& ImageAt(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        SceneObject& o = MakeElement(name, parent ? *parent : canvas,
                                     {{0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height}});
        return o.AddComponent<Image>();
    }
    const DrawList& Build() {
        ui.BuildDrawList(list);
        return list;
    }
    // Area covered by the list's triangles, in square pixels.
    float CoveredArea() const {
        float area = 0;
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const UiVertex &a = list.vertices[list.indices[i]], &b = list.vertices[list.indices[i + 1]],
                           &c = list.vertices[list.indices[i + 2]];
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        }
        return area;
    }

    SceneObject& canvas = MakeCanvas();
    DrawList list;
};

TEST_F(DrawListTest, PlainImageIsOneQuadInScreenPixelsWithYDown) {
    Image& image = ImageAt("box", {100, 200, 300, 50});
    image.color = {1, 0.5f, 0, 0.5f};
    ui.SetScreenSize(540, 960); // scale 0.5
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].image, nullptr) << "plain colour";
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    EXPECT_EQ(list.screenWidth, 540);
    ASSERT_EQ(list.vertices.size(), 4u);
    // Canvas (100, 200)-(400, 250) is pixels x 50..200; y from the top 960 - 125 = 835 to 860.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const UiVertex& v : list.vertices) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        EXPECT_EQ(v.r, 255);
        EXPECT_EQ(v.g, 128);
        EXPECT_EQ(v.b, 0);
        EXPECT_EQ(v.a, 128);
    }
    EXPECT_NEAR(minX, 50, EPS);
    EXPECT_NEAR(maxX, 200, EPS);
    EXPECT_NEAR(minY, 835, EPS);
    EXPECT_NEAR(maxY, 860, EPS);
}

TEST_F(DrawListTest, SlicedImageKeepsItsCornersAtBorderSizeWhateverItsSize) {
    Image& image = ImageAt("button", {100, 100, 500, 200});
    image.sprite = SpriteLibrary::Find("ui:button");
    image.type = ImageType::Sliced;
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].image, image.sprite->image);
    EXPECT_EQ(list.vertices.size(), 9u * 4u);
    // Border of ui:button: left 34, bottom 42, right 34, top 34 sprite pixels, one unit each.
    std::vector<float> xs, ys;
    for (const UiVertex& v : list.vertices) xs.push_back(v.x), ys.push_back(v.y);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](float p, float q) { return std::abs(p - q) < EPS; }), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end(), [](float p, float q) { return std::abs(p - q) < EPS; }), ys.end());
    ASSERT_EQ(xs.size(), 4u);
    ASSERT_EQ(ys.size(), 4u);
    EXPECT_NEAR(xs[1] - xs[0], 34, EPS);
    EXPECT_NEAR(xs[3] - xs[2], 34, EPS);
    EXPECT_NEAR(ys[1] - ys[0], 34, EPS) << "top (y down: first)";
    EXPECT_NEAR(ys[3] - ys[2], 42, EPS) << "the darker bottom edge keeps its height";

    // Smaller than its borders: the corners shrink in proportion instead of overlapping.
    RectOf(image.GetSceneObject()).sizeDelta = {34, 38};
    Build();
    float minY = 1e9f, maxY = -1e9f;
    for (const UiVertex& v : list.vertices) minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    EXPECT_NEAR(maxY - minY, 38, EPS);
}

TEST_F(DrawListTest, LinearFillsCoverTheirFractionFromTheirOrigin) {
    struct Row {
        FillMethod method;
        int origin;
        float amount;
        Rect expected; // pixels, y down
    };
    // The image covers canvas (100, 100)-(500, 300): pixels x 100..500, y 1620..1820.
    const Row rows[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 1620, 100, 200}},
        {FillMethod::Horizontal, 1, 0.25f, {400, 1620, 100, 200}},
        {FillMethod::Vertical, 0, 0.5f, {100, 1720, 400, 100}},
        {FillMethod::Vertical, 1, 0.5f, {100, 1620, 400, 100}},
        {FillMethod::Horizontal, 0, 1.0f, {100, 1620, 400, 200}},
    };
    Image& image = ImageAt("bar", {100, 100, 400, 200});
    image.type = ImageType::Filled;
    for (const Row& r : rows) {
        image.fillMethod = r.method;
        image.fillOrigin = r.origin;
        image.SetFillAmount(r.amount);
        Build();
        ASSERT_EQ(list.vertices.size(), 4u);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const UiVertex& v : list.vertices)
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        EXPECT_NEAR(minX, r.expected.x, EPS) << int(r.method) << " origin " << r.origin;
        EXPECT_NEAR(maxX, r.expected.XMax(), EPS);
        EXPECT_NEAR(minY, r.expected.y, EPS);
        EXPECT_NEAR(maxY, r.expected.YMax(), EPS);
    }
    // Out-of-range amounts are clamped: a ratio above 1 draws full, below 0 draws nothing.
    image.fillMethod = FillMethod::Horizontal;
    image.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(-0.2f);
    Build();
    EXPECT_TRUE(list.vertices.empty());
}

// Area a sweep of `amount` of a turn covers in a square of half-size `half`, starting at the
// middle of an edge: each eighth of a turn is a right triangle; inside one, the edge point
// moves with the tangent of the angle.
float SweptSquareArea(float amount, float half) {
    const float eighth = 3.14159265f / 4;
    float sweep = amount * 8 * eighth;
    int whole = std::min(int(sweep / eighth), 8);
    float rest = sweep - float(whole) * eighth;
    float partial = whole % 2 == 0 ? 0.5f * std::tan(rest) : 0.5f * (1 - std::tan(eighth - rest));
    return (0.5f * float(whole) + (whole < 8 ? partial : 0)) * half * half;
}

TEST_F(DrawListTest, RadialFillCoversTheSweptPartOfItsRectangle) {
    Image& image = ImageAt("timer", {100, 100, 200, 200});
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    for (int origin = 0; origin < 4; ++origin)
        for (bool clockwise : {true, false})
            for (float amount : {0.05f, 0.125f, 0.25f, 0.4f, 0.5f, 0.75f, 0.9f, 1.0f}) {
                image.fillOrigin = origin;
                image.fillClockwise = clockwise;
                image.SetFillAmount(amount);
                Build();
                EXPECT_NEAR(CoveredArea(), SweptSquareArea(amount, 100), 1)
                    << "origin " << origin << " clockwise " << clockwise << " amount " << amount;
            }
    // Which quarter a quarter-turn fills: from the top clockwise, the upper-right one.
    image.fillOrigin = 2;
    image.fillClockwise = true;
    image.SetFillAmount(0.25f);
    Build();
    for (const UiVertex& v : list.vertices) {
        EXPECT_GE(v.x, 200 - EPS);
        EXPECT_LE(v.y, 1920 - 200 + EPS);
    }
}

TEST_F(DrawListTest, SameTextureAndClipShareOneCommandAndMasksClipAndCull) {
    for (int i = 0; i < 5; ++i) ImageAt("coin" + std::to_string(i), {float(100 * i), 100, 80, 80}).sprite =
        SpriteLibrary::Find("icon:coin");
    Build();
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 30u);

    ImageAt("lock", {600, 100, 80, 80}).sprite = SpriteLibrary::Find("icon:lock");
    ImageAt("coin5", {700, 100, 80, 80}).sprite = SpriteLibrary::Find("icon:coin");
    Build();
    EXPECT_EQ(list.commands.size(), 3u) << "a texture change starts a command";

    // A masked viewport (canvas 100..500 x 500..900) with one child inside and one far outside.
    SceneObject& viewport = MakeElement("viewport", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 500}, {400, 400}});
    viewport.AddComponent<RectMask>();
    ImageAt("inside", {50, 50, 100, 100}, &viewport).sprite = SpriteLibrary::Find("icon:coin");
    ImageAt("outside", {50, 2000, 100, 100}, &viewport).sprite = SpriteLibrary::Find("icon:coin");
    Build();
    ASSERT_EQ(list.commands.size(), 4u);
    const DrawCommand& clipped = list.commands.back();
    EXPECT_EQ(clipped.clip.x, 100);
    EXPECT_EQ(clipped.clip.y, 1920 - 900);
    EXPECT_EQ(clipped.clip.width, 400);
    EXPECT_EQ(clipped.clip.height, 400);
    EXPECT_EQ(clipped.indexCount, 6u) << "the element outside the mask was culled";
}

TEST_F(DrawListTest, GroupsFadeTheirSubtreeAndHiddenThingsDrawNothing) {
    SceneObject& panel = MakeElement("panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    SceneObject& inner = MakeElement("inner", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& image = ImageAt("dot", {10, 10, 10, 10}, &inner);
    image.color.a = 0.8f;
    Build();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].a, 51) << "0.8 x 0.5 x 0.5 of 255";

    outer.alpha = 0;
    Build();
    EXPECT_TRUE(list.vertices.empty());
    outer.alpha = 1;
    image.SetEnabled(false);
    Build();
    EXPECT_TRUE(list.vertices.empty()) << "a disabled image is hidden";
    image.SetEnabled(true);
    inner.SetActive(false);
    Build();
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(DrawListTest, RawImageShowsARendererTextureWithItsUvRect) {
    SceneObject& o = MakeElement("camera view", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}});
    RawImage& raw = o.AddComponent<RawImage>();
    raw.externalTexture = 42;
    raw.uvRect = {0, 1, 1, -1}; // a bottom-up render target, shown upright
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].externalTexture, 42u);
    EXPECT_EQ(list.commands[0].image, nullptr);
    for (const UiVertex& v : list.vertices) {
        // Screen top (y 0) samples v = 1, the render target's top row.
        float expected = v.y == 0 ? 1.0f : 0.0f;
        EXPECT_NEAR(v.v, expected, EPS) << "at y " << v.y;
    }
}

} // namespace
} // namespace lurch::engine::ui::test
