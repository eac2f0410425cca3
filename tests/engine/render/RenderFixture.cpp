/*
 * Sets up a hidden window, a runtime and a GL renderer for each test, and gives the tests ways to
 * build a scene, draw a frame and read colours back. A test places objects with the helpers, calls
 * Frame to run and save the picture, then probes it through At and compares the colours with Near
 * or Luma. The three objects depend on one another, so they are made window first and released
 * window last.
 */
#include "tests/engine/render/RenderFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lurch::engine::render::testing {

// The weights add up to 1, so white gives 1 and pure red 0.2126; alpha plays no part.
float Luma(const core::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float Spread(const core::Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

bool Near(const core::Color& a, const core::Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(const core::Color& c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

void RenderTest::SetUp() {
    // Off-screen EGL: no X server, nothing pops up.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowSettings settings;
    settings.title = "render test";
    settings.width = WIDTH;
    settings.height = HEIGHT;
    settings.vsync = false;
    platform::WindowResult created = platform::Window::Create(settings);
    // The skip leaves SetUp before runtime and renderer exist, and the test body does not run.
    // TearDown still does, where resetting an empty pointer does nothing.
    if (!created.Ok()) GTEST_SKIP() << "No GL context can be created here: " << created.error;
    window = std::move(created.window);
    runtime = std::make_unique<core::Runtime>();
    GlRendererOptions options;
    // The callback keeps this bare pointer, so the window must outlive the renderer.
    platform::Window* w = window.get();
    options.drawableSize = [w](int& width, int& height) { w->DrawableSize(width, height); };
    std::string error;
    renderer = GlRenderer::Create(*runtime, std::move(options), error);
    ASSERT_NE(renderer, nullptr) << error;
    RenderQuality quality;
    quality.msaaSamples = Samples();
    renderer->SetQuality(quality);
}

void RenderTest::TearDown() {
    renderer.reset();
    runtime.reset();
    window.reset();
}

Image RenderTest::Frame(const std::string& name) {
    runtime->Frame(1.0 / 60.0);
    Image image;
    std::string error;
    // EXPECT rather than ASSERT, since a function that returns a value cannot use the fatal kind.
    EXPECT_TRUE(renderer->ReadPixels(image, error)) << error;
    const std::string file = std::string(LURCH_RENDER_PNG_DIR) + "/" + name + ".png";
    EXPECT_TRUE(image.SavePng(file, error)) << error;
    return image;
}

core::Color RenderTest::At(const Image& image, const Camera& camera, const core::Vec3& world) const {
    const core::Vec3 s = camera.WorldToScreenPoint(world);
    // Screen y grows upwards while picture rows run down from the top: in a picture 180 high, s.y
    // = 0 reads row 179.
    return image.Pixel(int(s.x), image.height - 1 - int(s.y));
}

core::SceneObject& RenderTest::Shape(const std::string& name, std::shared_ptr<Mesh> mesh, const core::Vec3& position,
                                     const core::Color& color, std::shared_ptr<Shader> shader) {
    core::SceneObject& object = runtime->CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& r = object.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetSharedMaterial(Material::Create(color, std::move(shader)));
    return object;
}

Camera& RenderTest::MakeCamera(const core::Vec3& position, const core::Vec3& euler) {
    core::SceneObject& object = runtime->CreateObject("Camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    return object.AddComponent<Camera>();
}

Light& RenderTest::MakeSun(const core::Vec3& euler) {
    core::SceneObject& object = runtime->CreateObject("Sun");
    object.GetTransform().SetEulerAngles(euler);
    return object.AddComponent<Light>();
}

} // namespace lurch::engine::render::testing
