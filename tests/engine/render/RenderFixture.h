#pragma once
// A window with a GL context on SDL's offscreen driver, a runtime and its GL renderer, and
// helpers to build small scenes, draw a frame, keep its picture and read pixels at world points.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace lurch::engine::render::testing {

// Perceived brightness 0..1.
float Luma(const core::Color& c);
// Largest difference between two of r, g, b.
float Spread(const core::Color& c);
bool Near(const core::Color& a, const core::Color& b, float tolerance);
std::string Describe(const core::Color& c);

class RenderTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 180;

    void SetUp() override;
    void TearDown() override;
    virtual int Samples() const { return 1; }

    // Runs one frame of the runtime (which renders it) and keeps the picture as <name>.png.
    Image Frame(const std::string& name);
    // The pixel where `world` lands on the screen for `camera`.
    core::Color At(const Image& image, const Camera& camera, const core::Vec3& world) const;
    // The pixel at (x, y) from the top left, as a picture is read.
    static core::Color Pixel(const Image& image, int x, int y) { return image.Pixel(x, y); }

    core::SceneObject& Shape(const std::string& name, std::shared_ptr<Mesh> mesh, const core::Vec3& position,
                             const core::Color& color, std::shared_ptr<Shader> shader = nullptr);
    Camera& MakeCamera(const core::Vec3& position, const core::Vec3& euler = core::Vec3(0.0f));
    Light& MakeSun(const core::Vec3& euler);

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<core::Runtime> runtime;
    std::unique_ptr<GlRenderer> renderer;
};

} // namespace lurch::engine::render::testing
