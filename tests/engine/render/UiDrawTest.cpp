/*
 * Draws UI quads over a plain dark background and probes single pixels of the finished picture.
 * Quad appends vertices, indices and one command to the fixture's draw list, and the test then
 * sets an image, a texture or a clip on that command. SetUp registers the list with the renderer
 * by address, so what it holds when Frame is called is what gets drawn. The list is not cleared
 * between frames, which lets a test change one thing and draw the same commands again.
 */
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/DrawList.h"
#include "tests/engine/render/RenderFixture.h"

namespace lurch::engine::render::testing {
namespace {

using core::Color;
using core::Vec3;

const Color BACKGROUND{0.1f, 0.1f, 0.1f, 1};

// Appends a quad (top-left x0, y0 to bottom-right x1, y1, in pixels) as one command.
ui::DrawCommand& Quad(ui::DrawList& list, float x0, float y0, float x1, float y1, const Color& color) {
    // Indices count from the start of the whole list and not from the quad. The second quad has
    // base 4 and gets 4, 5, 6, 4, 6, 7.
    const uint32_t base = uint32_t(list.vertices.size());
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128 and 1 becomes 255. Inputs must lie
    // within 0 to 1, since a result beyond 255 does not fit the byte.
    auto byte = [](float v) { return uint8_t(v * 255.0f + 0.5f); };
    const uint8_t r = byte(color.r), g = byte(color.g), b = byte(color.b), a = byte(color.a);
    list.vertices.push_back({x0, y0, 0, 0, r, g, b, a});
    list.vertices.push_back({x1, y0, 1, 0, r, g, b, a});
    list.vertices.push_back({x1, y1, 1, 1, r, g, b, a});
    list.vertices.push_back({x0, y1, 0, 1, r, g, b, a});
    ui::DrawCommand command;
    command.indexOffset = uint32_t(list.indices.size());
    command.indexCount = 6;
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.commands.push_back(command);
    // The reference points into the commands vector, and the next Quad may move its storage. Set
    // the fields before appending another quad.
    return list.commands.back();
}

class UiDraw : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the code below would go on without a usable renderer.
        if (IsSkipped() || HasFatalFailure()) return;
        Camera& camera = MakeCamera(Vec3(0.0f));
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = BACKGROUND;
        camera.GetSceneObject().SetTag(Camera::MAIN_CAMERA_TAG);
        // The list's screen size equals the frame size, so one unit in Quad is one pixel in the
        // picture.
        list.screenWidth = WIDTH;
        list.screenHeight = HEIGHT;
        renderer->AddUiSource([this] { return &list; });
    }
    ui::DrawList list;
};

TEST_F(UiDraw, ACameraRenderedIntoATextureShowsThroughARawImageTheRightWayUp) {
    // The preview stage, far from the street: a green body with a red hat on top.
    Camera& preview = MakeCamera({0, 100, 0});
    preview.clearFlags = CameraClearFlags::SolidColor;
    preview.backgroundColor = {1, 0, 1, 1};
    preview.targetTexture = std::make_shared<RenderTexture>(64, 64, "tile");
    preview.depth = -1;
    Shape("Body", Primitives::Box(), {0, 100, 4}, {0, 1, 0, 1}, Shader::Unlit());
    // Sits 1.2 above the height the preview camera looks from, so it can appear only in the upper
    // half of an upright tile.
    Shape("Hat", Primitives::Box({1, 0.4f, 1}), {0, 101.2f, 4}, {1, 0, 0, 1}, Shader::Unlit());
    // The tile covers pixels 20 to 120 both ways, which puts its centre, and with it the body, at
    // 70, 70.
    Quad(list, 20, 20, 120, 120, {1, 1, 1, 1}).externalTexture = preview.targetTexture->Id();

    const Image image = Frame("ui_render_texture");
    EXPECT_TRUE(Near(Pixel(image, 70, 70), {0, 1, 0, 1}, 0.02f)) << "body " << Describe(Pixel(image, 70, 70));
    // The hat is above the body on the tile, as it is in the world.
    bool hatAbove = false, hatBelow = false;
    // Walks down the tile's middle column, staying 2 pixels clear of its edges. Rows count
    // downwards, so red above row 70 is the hat in its right place, and an upside-down tile would
    // set hatBelow instead.
    for (int y = 22; y < 118; ++y) {
        if (!Near(Pixel(image, 70, y), {1, 0, 0, 1}, 0.05f)) continue;
        (y < 70 ? hatAbove : hatBelow) = true;
    }
    EXPECT_TRUE(hatAbove);
    EXPECT_FALSE(hatBelow);
    EXPECT_TRUE(Near(Pixel(image, 23, 117), {1, 0, 1, 1}, 0.02f)) << "the tile's background";
    EXPECT_TRUE(Near(Pixel(image, 200, 150), BACKGROUND, 0.01f)) << "the main camera's picture around it";

    // The texture itself reads back the same way up.
    Image tile;
    std::string error;
    ASSERT_TRUE(renderer->ReadPixels(tile, error, preview.targetTexture.get())) << error;
    ASSERT_EQ(tile.width, 64);
    EXPECT_TRUE(Near(tile.Pixel(32, 32), {0, 1, 0, 1}, 0.02f));
    EXPECT_TRUE(tile.SavePng(std::string(LURCH_RENDER_PNG_DIR) + "/ui_render_texture_tile.png", error)) << error;

    // A disabled preview camera leaves the tile as it was last drawn.
    preview.SetEnabled(false);
    EXPECT_TRUE(Near(Pixel(Frame("ui_render_texture_kept"), 70, 70), {0, 1, 0, 1}, 0.02f));
}

TEST_F(UiDraw, AlphaOnlyImagesDrawWhiteWithTheirAlphaTintedByTheVertexColour) {
    // Left column opaque, right column clear; one byte a pixel, and the same as RGBA.
    auto single = std::make_shared<ui::ImageData>();
    single->width = 2;
    single->height = 1;
    single->alphaOnly = true;
    // Two pixels at one byte each; in the four-channel copy below the same picture takes eight
    // bytes.
    single->rgba = {255, 0};
    auto fourChannel = std::make_shared<ui::ImageData>(*single);
    // The copy keeps alphaOnly set, so the colour bytes 0 and 200 must have no effect and only the
    // alphas 255 and 0 count.
    fourChannel->rgba = {0, 0, 0, 255, 200, 200, 200, 0};
    Quad(list, 40, 40, 120, 100, {1, 0.8f, 0, 1}).image = single;
    Quad(list, 160, 40, 240, 100, {0, 0.8f, 1, 1}).image = fourChannel;
    const Image image = Frame("ui_alpha_only");
    struct Probe {
        int x, y;
        Color expected;
    };
    // The probes sit 10 pixels in from the outer edges, well away from the middle of each quad,
    // where filtering could blend the two columns. The last one lies above the first quad.
    for (const Probe& p : {Probe{50, 70, {1, 0.8f, 0, 1}}, Probe{110, 70, BACKGROUND}, Probe{170, 70, {0, 0.8f, 1, 1}},
                           Probe{230, 70, BACKGROUND}, Probe{80, 30, BACKGROUND}}) {
        EXPECT_TRUE(Near(Pixel(image, p.x, p.y), p.expected, 0.03f))
            << p.x << "," << p.y << ": " << Describe(Pixel(image, p.x, p.y));
    }
}

TEST_F(UiDraw, ClipRectanglesCutCommandsAndPlainCommandsAreVertexColoured) {
    ui::DrawCommand& clipped = Quad(list, 0, 0, WIDTH, HEIGHT, {0, 0, 1, 1});
    // Read as x, y, width and height: columns 0 to 150 and rows 100 to 180 remain. It is set
    // before the next Quad call, which may invalidate the reference.
    clipped.clip = {0, 100, 150, 80}; // the lower left
    Quad(list, 200, 20, 300, 60, {1, 1, 1, 0.5f}); // half see-through white
    const Image image = Frame("ui_clip");
    EXPECT_TRUE(Near(Pixel(image, 50, 150), {0, 0, 1, 1}, 0.01f));
    EXPECT_TRUE(Near(Pixel(image, 50, 50), BACKGROUND, 0.01f)) << "above the clip";
    EXPECT_TRUE(Near(Pixel(image, 200, 150), BACKGROUND, 0.01f)) << "right of the clip";
    // Half of white over the background's 0.1 gives 0.5 * 1 + 0.5 * 0.1 = 0.55. Alpha is stored as
    // 128 of 255, slightly over half, which the tolerance absorbs.
    EXPECT_TRUE(Near(Pixel(image, 250, 40), {0.55f, 0.55f, 0.55f, 1}, 0.02f)) << Describe(Pixel(image, 250, 40));
}

TEST_F(UiDraw, ImagesUploadAgainOnlyWhenTheirVersionChanges) {
    auto image = std::make_shared<ui::ImageData>();
    image->width = image->height = 1;
    image->rgba = {255, 0, 0, 255};
    Quad(list, 10, 10, 60, 60, {1, 1, 1, 1}).image = image;
    EXPECT_TRUE(Near(Pixel(Frame("ui_version_1"), 30, 30), {1, 0, 0, 1}, 0.01f));
    // Edits the bytes behind the shared pointer without touching the version, so the red picture
    // already uploaded is drawn again. Code that changes pixels has to change the version as well.
    image->rgba = {0, 255, 0, 255};
    EXPECT_TRUE(Near(Pixel(Frame("ui_version_1_again"), 30, 30), {1, 0, 0, 1}, 0.01f)) << "same version: kept";
    image->version = 2;
    EXPECT_TRUE(Near(Pixel(Frame("ui_version_2"), 30, 30), {0, 1, 0, 1}, 0.01f));
}

TEST_F(UiDraw, BrokenCommandsAreSkippedAndTheRestIsDrawn) {
    core::LogCapture log;
    auto wrongSize = std::make_shared<ui::ImageData>();
    wrongSize->width = 4;
    wrongSize->height = 4;
    // A 4 by 4 image needs 64 bytes, or 16 with alpha only, so 3 bytes fit neither.
    wrongSize->rgba = {255, 255, 255};
    Quad(list, 10, 10, 60, 60, {1, 1, 1, 1}).image = wrongSize;
    Quad(list, 70, 10, 120, 60, {1, 1, 1, 1}).externalTexture = 4'000'000'000u;
    // This command starts at index 12 and claims 600, while the finished list holds 24.
    Quad(list, 130, 10, 180, 60, {1, 1, 1, 1}).indexCount = 600;
    Quad(list, 190, 10, 240, 60, {0, 1, 0, 1});
    Image image = Frame("ui_broken");
    for (int x : {30, 90, 150}) EXPECT_TRUE(Near(Pixel(image, x, 30), BACKGROUND, 0.01f)) << x;
    EXPECT_TRUE(Near(Pixel(image, 210, 30), {0, 1, 0, 1}, 0.01f));
    EXPECT_TRUE(log.Contains("3 bytes"));
    EXPECT_TRUE(log.Contains("names no live texture"));
    EXPECT_TRUE(log.Contains("names indices"));

    // A list naming vertices it does not have is dropped whole.
    list.indices[0] = 10'000;
    image = Frame("ui_broken_vertices");
    // The bad index belongs to the first quad, yet the green one, whose own indices are fine,
    // disappears with it.
    EXPECT_TRUE(Near(Pixel(image, 210, 30), BACKGROUND, 0.01f));
    EXPECT_TRUE(log.Contains("names vertex 10000"));
}

} // namespace
} // namespace lurch::engine::render::testing
