/*
 * Renders a small scene off-screen and samples its pixels to check colour grading and the image
 * effects attached to a camera. A test calls Build first, since camera and volume are null until
 * then, changes the volume or an effect's material, and draws the next picture with Frame. Image
 * effects work on the camera's picture and grading follows them. The pass count in the frame
 * statistics shows whether that work was done, skipped or shared.
 */
#include "engine/core/Log.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/PostProcessVolume.h"
#include "tests/engine/render/RenderFixture.h"

namespace lurch::engine::render::testing {
namespace {

using core::Color;
using core::Vec3;

// The colour of the unlit wall, so pixels there can be compared with it directly. Its channels are
// 0.5 apart, which is the spread the saturation checks scale up and down.
const Color TERRACOTTA{0.8f, 0.4f, 0.3f, 1};

class PostProcess : public RenderTest {
protected:
    // The wall's front face is at z = 5.75, and the tests sample (-2.5, 1, 5.7), just in front of
    // it. The sun lights the ground and the sign but leaves the unlit wall's colour alone.
    void Build() {
        camera = &MakeCamera({0, 1, -2}, {5, 0, 0});
        Shape("Ground", Primitives::Plane(40, 40), {0, 0, 10}, {0.3f, 0.7f, 0.35f, 1});
        Shape("Wall", Primitives::Box({2, 2, 0.5f}), {-2.5f, 1, 6}, TERRACOTTA, Shader::Unlit());
        Shape("Sign", Primitives::Box({1, 1, 0.5f}), {2.5f, 1.5f, 6}, {0.2f, 0.4f, 1, 1});
        MakeSun({40, 30, 0});
        volume = &runtime->CreateObject("Post").AddComponent<PostProcessVolume>();
    }
    Camera* camera = nullptr;
    PostProcessVolume* volume = nullptr;
};

TEST_F(PostProcess, SaturationMinusHundredTurnsThePictureGrey) {
    Build();
    volume->colorGrading.saturation = -100;
    const Image image = Frame("saturation_minus_100");
    float worst = 0;
    // Samples every ninth pixel both ways, so lit ground, sign, wall and sky colours are covered
    // without reading the whole image.
    for (int y = 2; y < HEIGHT; y += 9)
        for (int x = 2; x < WIDTH; x += 9) worst = std::max(worst, Spread(Pixel(image, x, y)));
    // Allows about two 8-bit levels between channels for rounding.
    EXPECT_LE(worst, 2.5f / 255.0f) << "r, g and b differ by up to " << worst * 255 << "/255";
    EXPECT_GT(Luma(At(image, *camera, {-2.5f, 1, 5.7f})), 0.3f) << "grey, not black";
    EXPECT_EQ(renderer->LastFrameStats().passes, 1);
}

TEST_F(PostProcess, SaturationFiftyMakesColoursStrongerAndTheWeightBlendsIt) {
    Build();
    volume->colorGrading.saturation = 0;
    const Color plain = At(Frame("saturation_0"), *camera, {-2.5f, 1, 5.7f});
    EXPECT_TRUE(Near(plain, TERRACOTTA, 0.02f)) << Describe(plain);
    EXPECT_EQ(renderer->LastFrameStats().passes, 0) << "neutral grading costs no pass";

    volume->colorGrading.saturation = 50;
    const Color strong = At(Frame("saturation_50"), *camera, {-2.5f, 1, 5.7f});
    // Luma 0.478 stays; each channel moves half as far again from it.
    const float l = 0.2126f * 0.8f + 0.7152f * 0.4f + 0.0722f * 0.3f;
    // Saturation 50 scales each channel's distance from luma by 1.5: red goes to about 0.96, green
    // to 0.36 and blue to 0.21. None leaves 0..1, so clamping does not disturb the comparison.
    const Color expected{l + 1.5f * (0.8f - l), l + 1.5f * (0.4f - l), l + 1.5f * (0.3f - l), 1};
    EXPECT_TRUE(Near(strong, expected, 0.02f)) << Describe(strong) << " expected " << Describe(expected);
    EXPECT_GT(Spread(strong), Spread(plain) + 0.15f);

    volume->colorGrading.saturation = -100;
    volume->weight = 0.5f;
    const Color half = At(Frame("saturation_half_weight"), *camera, {-2.5f, 1, 5.7f});
    // At full weight -100 would bring the spread to 0; half the weight leaves half of it, 0.5 down
    // to 0.25.
    EXPECT_NEAR(Spread(half), Spread(plain) * 0.5f, 0.02f) << Describe(half);

    // Saturation is still -100 here, so the wall's own colour shows that the switch overrides the
    // values.
    volume->colorGrading.enabled = false;
    EXPECT_TRUE(Near(At(Frame("saturation_disabled"), *camera, {-2.5f, 1, 5.7f}), TERRACOTTA, 0.02f));
}

// Ignores the picture and writes its uniforms out as a flat colour, so one pixel tells whether
// each float arrived under its name.
const char* const PARAMETER_PROBE = R"(
uniform float _Speed;
uniform float _valueX;
uniform float _valueY;
uniform float _valueMultiplier;
uniform float _offsetTimeMultiplier;
uniform float _offsetMultiplier;
void main() {
    fragColor = vec4(_Speed, _valueX, _valueY, 1.0) * _valueMultiplier +
                vec4(_offsetTimeMultiplier, _offsetMultiplier, 0.0, 0.0);
}
)";

// Reads to the right of the pixel being drawn, so a positive _valueX moves the picture left.
const char* const SHIFT = R"(
uniform float _valueX;
void main() { fragColor = texture(_MainTex, uv + vec2(_valueX, 0.0)); }
)";

TEST_F(PostProcess, ImageEffectsReadTheirMaterialsFloatsByName) {
    Build();
    auto& effect = camera->GetSceneObject().AddComponent<ImageEffect>();
    effect.material = std::make_shared<Material>(Shader::CreateImageEffect("probe", PARAMETER_PROBE));
    Material& m = *effect.material;
    m.SetFloat("_Speed", 0.2f);
    m.SetFloat("_valueX", 0.4f);
    m.SetFloat("_valueY", 0.6f);
    m.SetFloat("_valueMultiplier", 0.5f);
    m.SetFloat("_offsetTimeMultiplier", 0.3f);
    m.SetFloat("_offsetMultiplier", 0.1f);
    // (0.2, 0.4, 0.6) x 0.5 + (0.3, 0.1, 0) = (0.4, 0.3, 0.3). With the multiplier at 1 the next
    // frame gives (0.5, 0.5, 0.6).
    Color c = Pixel(Frame("effect_parameters"), 100, 100);
    EXPECT_TRUE(Near(c, {0.4f, 0.3f, 0.3f, 1}, 0.01f)) << Describe(c);
    // Written every frame: a change shows on the next one.
    m.SetFloat("_valueMultiplier", 1.0f);
    c = Pixel(Frame("effect_parameters_changed"), 100, 100);
    EXPECT_TRUE(Near(c, {0.5f, 0.5f, 0.6f, 1}, 0.01f)) << Describe(c);
    effect.SetEnabled(false);
    // No frame has been drawn since the effect was switched off, so the statistics still describe
    // the last one with it on.
    EXPECT_EQ(renderer->LastFrameStats().passes, 1);
    Frame("effect_disabled");
    EXPECT_EQ(renderer->LastFrameStats().passes, 0);
}

TEST_F(PostProcess, EffectsBendTheCamerasPictureAndRunBeforeGrading) {
    Build();
    auto& effect = camera->GetSceneObject().AddComponent<ImageEffect>();
    effect.material = std::make_shared<Material>(Shader::CreateImageEffect("shift", SHIFT));
    effect.material->SetFloat("_valueX", 0.25f);
    const Vec3 wall{-2.5f, 1, 5.7f};
    const Vec3 onScreen = camera->WorldToScreenPoint(wall);
    const Image shifted = Frame("effect_shift");
    // What was a quarter of the width to the right of the wall is drawn where the wall was...
    const Color moved = Pixel(shifted, int(onScreen.x) - WIDTH / 4, HEIGHT - 1 - int(onScreen.y));
    EXPECT_TRUE(Near(moved, TERRACOTTA, 0.02f)) << Describe(moved);

    // ...and grading comes after it, so the bent picture is grey too.
    volume->colorGrading.saturation = -100;
    const Color grey = Pixel(Frame("effect_shift_grey"), int(onScreen.x) - WIDTH / 4, HEIGHT - 1 - int(onScreen.y));
    EXPECT_LE(Spread(grey), 2.5f / 255.0f) << Describe(grey);
    // One pass for effect and grading together, so grading adds no pass of its own when an effect
    // runs.
    EXPECT_EQ(renderer->LastFrameStats().passes, 1) << "the effect grades its own output";
}

TEST_F(PostProcess, AnEffectThatDoesNotCompileIsLoggedOnceAndSkipped) {
    Build();
    // Must exist before the first frame, where the failed compile is reported.
    core::LogCapture log;
    auto& effect = camera->GetSceneObject().AddComponent<ImageEffect>();
    effect.material = std::make_shared<Material>(Shader::CreateImageEffect("broken", "void main() { oops }"));
    const Image image = Frame("effect_broken");
    EXPECT_TRUE(Near(At(image, *camera, {-2.5f, 1, 5.7f}), TERRACOTTA, 0.02f));
    // A second frame with the same material shows that the error is not logged again each time the
    // effect is skipped.
    Frame("effect_broken_again");
    int reports = 0;
    for (const std::string& line : log.Messages(core::LogLevel::Error))
        if (line.find("image effect 'broken'") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);

    // A material with a surface shader is no image effect.
    effect.material = Material::Create({1, 1, 1, 1});
    // The picture comes through unchanged here too: an unusable effect is passed over and the
    // camera's image kept.
    EXPECT_TRUE(Near(At(Frame("effect_not_an_effect"), *camera, {-2.5f, 1, 5.7f}), TERRACOTTA, 0.02f));
    EXPECT_TRUE(log.Contains("not an image-effect shader"));
}

} // namespace
} // namespace lurch::engine::render::testing
