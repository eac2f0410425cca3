// Quality on real frames: a change remakes the targets and shadow maps at their new sizes
// before the next frame, the scaled 3D picture still fills the screen in place, the UI keeps
// full resolution, and frames drawn straight to the window say so when read.
#include "engine/ui/DrawList.h"
#include "tests/engine/render/RenderFixture.h"

namespace lurch::engine::render::testing {
namespace {

using core::Color;
using core::Vec3;

const Color RED{1, 0, 0, 1};
const Color WHITE{1, 1, 1, 1};

class Quality : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A box on the ground with the sun low on its left: its shadow falls to the right.
        camera = &MakeCamera({0, 5, 0}, {20, 0, 0});
        Shape("Ground", Primitives::Plane(60, 60), {0, 0, 10}, {0.8f, 0.8f, 0.8f, 1});
        Shape("Box", Primitives::Box(Vec3(2.0f)), {0, 1, 10}, RED, Shader::Unlit());
        MakeSun({45, 90, 0});
        list.screenWidth = WIDTH;
        list.screenHeight = HEIGHT;
        renderer->AddUiSource([this] { return &list; });
    }

    // A white square from (x0, y0) to (x1, y1) in screen pixels.
    void Square(float x0, float y0, float x1, float y1) {
        list.vertices = {{x0, y0, 0, 0, 255, 255, 255, 255},
                         {x1, y0, 1, 0, 255, 255, 255, 255},
                         {x1, y1, 1, 1, 255, 255, 255, 255},
                         {x0, y1, 0, 1, 255, 255, 255, 255}};
        list.indices = {0, 1, 2, 0, 2, 3};
        list.commands = {{nullptr, 0, 0, 6, {}}};
    }

    Camera* camera = nullptr;
    ui::DrawList list;
};

TEST_F(Quality, EachPresetRemakesTheTargetsAtItsSizeBeforeTheNextFrame) {
    // From the starting quality down to the cheapest and back up.
    for (const char* name : {"high", "low", "medium", "high"}) {
        SCOPED_TRACE(name);
        const RenderQuality wanted = *RenderQuality::Preset(name);
        renderer->SetQuality(wanted);
        const Image image = Frame(std::string("quality_") + name);
        const RenderStats& stats = renderer->LastFrameStats();
        const RenderQuality& applied = renderer->AppliedQuality();
        EXPECT_EQ(applied.renderScale, wanted.renderScale);
        EXPECT_EQ(applied.shadowMapSize, wanted.shadowMapSize);
        EXPECT_EQ(applied.softShadows, wanted.softShadows);
        EXPECT_LE(applied.msaaSamples, wanted.msaaSamples);

        EXPECT_EQ(stats.pictureWidth, int(WIDTH * wanted.renderScale + 0.5f));
        EXPECT_EQ(stats.pictureHeight, int(HEIGHT * wanted.renderScale + 0.5f));
        EXPECT_EQ(stats.msaaSamples, applied.msaaSamples);
        EXPECT_EQ(stats.shadowMapSize, wanted.shadowMapSize);

        // Scaled back up to the whole screen, everything where it was.
        ASSERT_EQ(image.width, WIDTH);
        ASSERT_EQ(image.height, HEIGHT);
        EXPECT_TRUE(Near(At(image, *camera, {0, 1, 9}), RED, 0.03f)) << Describe(At(image, *camera, {0, 1, 9}));
        const Color shadow = At(image, *camera, {2, 0, 10});
        const Color lit = At(image, *camera, {-3, 0, 10});
        EXPECT_LT(Luma(shadow), Luma(lit) * 0.8f) << "shadow " << Describe(shadow) << " lit " << Describe(lit);
    }
}

TEST_F(Quality, TheUiKeepsFullResolutionOverAScaledPicture) {
    RenderQuality quality = *RenderQuality::Preset("low");
    quality.renderScale = 0.5f;
    renderer->SetQuality(quality);
    Square(41, 21, 81, 61);
    const Image image = Frame("quality_ui_sharp");
    EXPECT_EQ(renderer->LastFrameStats().pictureWidth, WIDTH / 2);
    // Its edges fall on the pixels they were drawn on, not blurred across a doubled texel.
    for (int y : {21, 40, 60}) {
        EXPECT_TRUE(Near(Pixel(image, 41, y), WHITE, 0.01f)) << y << " " << Describe(Pixel(image, 41, y));
        EXPECT_TRUE(Near(Pixel(image, 80, y), WHITE, 0.01f)) << y << " " << Describe(Pixel(image, 80, y));
        EXPECT_LT(Luma(Pixel(image, 40, y)), 0.95f) << y << " " << Describe(Pixel(image, 40, y));
        EXPECT_LT(Luma(Pixel(image, 81, y)), 0.95f) << y << " " << Describe(Pixel(image, 81, y));
    }
}

TEST_F(Quality, FramesDrawnStraightToTheWindowAreNotKeptAndReadingThemSaysSo) {
    renderer->SetQuality(*RenderQuality::Preset("medium"));
    renderer->KeepFrames(false);
    runtime->Frame(1.0 / 60.0);
    EXPECT_GT(renderer->LastFrameStats().drawCalls, 0);
    Image image;
    std::string error;
    EXPECT_FALSE(renderer->ReadPixels(image, error));
    EXPECT_NE(error.find("keeps no frames"), std::string::npos) << error;

    renderer->KeepFrames(true);
    image = Frame("quality_kept_again");
    EXPECT_TRUE(Near(At(image, *camera, {0, 1, 9}), RED, 0.03f)) << Describe(At(image, *camera, {0, 1, 9}));
}

} // namespace
} // namespace lurch::engine::render::testing
