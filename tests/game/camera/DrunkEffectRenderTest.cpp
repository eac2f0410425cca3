// The wobble as a real full-screen pass: with its amplitudes at zero it gives the picture back,
// with the drunk set it sways and doubles the picture without losing it. The pictures are kept
// in the build folder for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/ContentRoot.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/camera/DrunkCameraEffect.h"
#include "game/camera/drunk_effect.h"
#include "tests/engine/render/RenderFixture.h"

namespace lurch::game::camera {
namespace {

using engine::core::Color;
using engine::core::Vec3;
using engine::render::Image;
using engine::render::testing::Luma;
namespace render = engine::render;

// What the scenes get: the same speeds in both sets, so only the amplitudes blend and the
// waves keep their pace while the effect fades.
const DrunkCameraEffect::EffectState CALM{1.6f, 0, 0, 1, 1.3f, 0};
const DrunkCameraEffect::EffectState DRUNK{1.6f, 0.012f, 0.009f, 1, 1.3f, 0.012f};

Color Mean(const Image& image) {
    Color sum{0, 0, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.Pixel(x, y);
            sum.r += c.r, sum.g += c.g, sum.b += c.b;
        }
    const float n = float(image.width * image.height);
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

float LargestDifference(const Image& a, const Image& b) {
    float worst = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k) worst = std::max(worst, std::abs(float(a.rgba[i + k]) - float(b.rgba[i + k])) / 255);
    return worst;
}

// Share of pixels whose brightness moved by more than a tenth.
float ChangedShare(const Image& a, const Image& b) {
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) changed += std::abs(Luma(a.Pixel(x, y)) - Luma(b.Pixel(x, y))) > 0.1f;
    return float(changed) / float(a.width * a.height);
}

// Mean brightness difference of 16 × 16 blocks: small while the picture is still the same
// picture, only moved about.
float BlockDifference(const Image& a, const Image& b) {
    constexpr int BLOCK = 16;
    float total = 0;
    int blocks = 0;
    for (int by = 0; by + BLOCK <= a.height; by += BLOCK)
        for (int bx = 0; bx + BLOCK <= a.width; bx += BLOCK) {
            float la = 0, lb = 0;
            for (int y = by; y < by + BLOCK; ++y)
                for (int x = bx; x < bx + BLOCK; ++x) la += Luma(a.Pixel(x, y)), lb += Luma(b.Pixel(x, y));
            total += std::abs(la - lb) / (BLOCK * BLOCK);
            ++blocks;
        }
    return total / float(blocks);
}

float DarkestEdge(const Image& image) {
    float darkest = 1;
    for (int x = 0; x < image.width; ++x)
        darkest = std::min({darkest, Luma(image.Pixel(x, 0)), Luma(image.Pixel(x, image.height - 1))});
    for (int y = 0; y < image.height; ++y)
        darkest = std::min({darkest, Luma(image.Pixel(0, y)), Luma(image.Pixel(image.width - 1, y))});
    return darkest;
}

std::shared_ptr<render::Texture> Checker(int cells, const Color& a, const Color& b) {
    auto texture = std::make_shared<render::Texture>(cells * 8, cells * 8);
    for (int y = 0; y < texture->Height(); ++y)
        for (int x = 0; x < texture->Width(); ++x) texture->SetPixel(x, y, ((x / 8 + y / 8) % 2) ? a : b);
    texture->filter = render::FilterMode::Point;
    texture->MarkChanged();
    return texture;
}

class DrunkEffectRender : public render::testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        std::filesystem::create_directories(LURCH_RENDER_PNG_DIR);

        // A checkered wall with a few boxes in front of it, on a ground, under the sky.
        render::Camera& camera = MakeCamera({0, 1.6f, -3.5f}, {6, 0, 0});
        MakeSun({45, 30, 0});
        Shape("Ground", render::Primitives::Plane(40, 40), {0, 0, 8}, {0.35f, 0.36f, 0.4f, 1});
        engine::core::SceneObject& wall =
            Shape("Wall", render::Primitives::Box({6, 3, 0.2f}), {0, 1.5f, 3}, {1, 1, 1, 1}, render::Shader::Unlit());
        wall.GetComponent<render::MeshRenderer>()->SharedMaterial()->mainTexture =
            Checker(12, {0.95f, 0.92f, 0.85f, 1}, {0.15f, 0.2f, 0.35f, 1});
        Shape("Red", render::Primitives::Box({0.8f, 1.2f, 0.8f}), {-1.4f, 0.6f, 1.5f}, {0.85f, 0.25f, 0.2f, 1});
        Shape("Yellow", render::Primitives::Box({0.6f, 0.6f, 0.6f}), {1.2f, 0.3f, 1.0f}, {0.95f, 0.8f, 0.2f, 1});

        std::string error;
        auto shader = render::Shader::LoadImageEffect("content/shaders/drunk_effect.frag", error);
        ASSERT_TRUE(shader) << error;
        pass = &camera.GetSceneObject().AddComponent<drunk_effect>();
        pass->material = std::make_shared<render::Material>(shader);
        blend = &camera.GetSceneObject().AddComponent<DrunkCameraEffect>();
        blend->cameraEffect = pass;
        blend->activeState = DRUNK;
        blend->disableState = CALM;
        blend->transitionDuration = 3;
    }
    void TearDown() override {
        engine::core::ContentRoot::Set(std::filesystem::current_path());
        RenderTest::TearDown();
    }
    void Run(double seconds) {
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) runtime->Frame(1.0 / 60);
    }
    drunk_effect* pass = nullptr;
    DrunkCameraEffect* blend = nullptr;
};

TEST_F(DrunkEffectRender, CalmGivesThePictureBackAndDrunkSwaysItWithoutLosingIt) {
    pass->SetEnabled(false);
    const Image plain = Frame("drunk_plain");
    EXPECT_EQ(renderer->LastFrameStats().passes, 0);
    ASSERT_GT(DarkestEdge(plain), 0.05f) << "the scene reaches every edge";

    pass->SetEnabled(true);
    const Image calm = Frame("drunk_calm");
    EXPECT_EQ(renderer->LastFrameStats().passes, 1) << "the pass runs";
    EXPECT_LE(LargestDifference(calm, plain), 1.5f / 255) << "zero amplitudes change nothing";

    blend->effectActive = true;
    Run(3.2); // faded in fully
    ASSERT_FLOAT_EQ(blend->effectLerp, 1.0f);
    const Image drunk = Frame("drunk_full_a");
    Run(2.8); // the ghost at its widest
    const Image later = Frame("drunk_full_b");

    const Color a = Mean(plain), b = Mean(drunk);
    EXPECT_NEAR(b.r, a.r, 0.02f);
    EXPECT_NEAR(b.g, a.g, 0.02f);
    EXPECT_NEAR(b.b, a.b, 0.02f);
    const float changed = ChangedShare(plain, drunk);
    EXPECT_GT(changed, 0.05f) << "the picture moved";
    EXPECT_LT(changed, 0.6f) << "but is still mostly where it was";
    EXPECT_LT(BlockDifference(plain, drunk), 0.05f) << "recognisable at a glance";
    EXPECT_GT(ChangedShare(drunk, later), 0.03f) << "it keeps moving";
    EXPECT_GT(DarkestEdge(drunk), DarkestEdge(plain) - 0.05f) << "no dark borders where the picture is pulled in";

    blend->effectActive = false;
    Run(3.5); // the 3 s hold is shorter than the fade here: duration 3 fades out at once
    EXPECT_FLOAT_EQ(blend->effectLerp, 0.0f);
    EXPECT_LE(LargestDifference(Frame("drunk_calm_again"), plain), 1.5f / 255);
}

} // namespace
} // namespace lurch::game::camera
