// The renderer on an OpenGL ES 3.0 context, the dialect a browser build gets: every built-in
// shader must compile there too.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/render/ImageEffect.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/DrawList.h"
#include "tests/engine/render/RenderFixture.h"

namespace lurch::engine::render::testing {
namespace {

// Gives a test an OpenGL ES 3.0 context on a window of SDL's offscreen driver, and skips the test
// where none can be made. googletest calls TearDown after a skip in SetUp too, so the members
// record how far the set-up got and only that much is undone.
class GlesContext : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver during initialisation, so the variable has to be set first.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "No video: " << SDL_GetError();
        videoStarted = true;
        // These have to come before the window and context are created, as that is when SDL reads
        // them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("gles test", 0, 0, 160, 90, SDL_WINDOW_OPENGL);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "No OpenGL ES 3.0 context can be created here: " << SDL_GetError();
    }
    void TearDown() override {
        // Undone in reverse order of creation. The renderer is a local of the test body, so it is
        // destroyed before this runs and still has a context to release its objects in.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
};

TEST_F(GlesContext, DrawsALitShadowedGradedFrameWithTheUiOnTop) {
    core::Runtime runtime;
    GlRendererOptions options;
    SDL_Window* w = window;
    options.drawableSize = [w](int& width, int& height) { SDL_GL_GetDrawableSize(w, &width, &height); };
    std::string error;
    auto renderer = GlRenderer::Create(runtime, options, error);
    ASSERT_NE(renderer, nullptr) << error;
    EXPECT_TRUE(renderer->IsGles()) << renderer->ContextDescription();

    core::SceneObject& eye = runtime.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 5, 0});
    eye.GetTransform().SetEulerAngles({20, 0, 0});
    Camera& camera = eye.AddComponent<Camera>();
    auto shape = [&](std::shared_ptr<Mesh> mesh, const core::Vec3& at, const core::Color& color) {
        core::SceneObject& o = runtime.CreateObject("Shape");
        o.GetTransform().SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetSharedMaterial(Material::Create(color));
    };
    shape(Primitives::Plane(60, 60), {0, 0, 10}, {0.8f, 0.8f, 0.8f, 1});
    shape(Primitives::Box(core::Vec3(2.0f)), {0, 1, 10}, {0.9f, 0.5f, 0.3f, 1});
    core::SceneObject& sun = runtime.CreateObject("Sun");
    // Yaw 90 and pitch 45 send the light towards +x and down. The box spans x -1 to 1 and is 2
    // high, so its shadow lies on the ground from x = 1 to 3: the point (2, 0, 10) probed below is
    // in the middle of it, and (-3, 0, 10) is in the open. The box's face towards the camera, at z
    // = 9, gets no direct light because the light has no z part.
    sun.GetTransform().SetEulerAngles({45, 90, 0});
    sun.AddComponent<Light>();
    auto& volume = runtime.CreateObject("Post").AddComponent<PostProcessVolume>();
    volume.colorGrading.saturation = 50;
    auto& effect = eye.AddComponent<ImageEffect>();
    effect.material = std::make_shared<Material>(
        Shader::CreateImageEffect("pass", "uniform float _valueX;\nvoid main() { fragColor = texture(_MainTex, uv) + vec4(_valueX); }\n"));
    ui::DrawList list;
    list.screenWidth = 160;
    list.screenHeight = 90;
    list.vertices = {{0, 0, 0, 0, 0, 0, 255, 255}, {10, 0, 1, 0, 0, 0, 255, 255}, {10, 10, 1, 1, 0, 0, 255, 255},
                     {0, 10, 0, 1, 0, 0, 255, 255}};
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({nullptr, 0, 0, 6, {}});
    renderer->AddUiSource([&list] { return &list; });

    runtime.Frame(1.0 / 60);
    Image image;
    ASSERT_TRUE(renderer->ReadPixels(image, error)) << error;
    ASSERT_TRUE(image.SavePng(std::string(LURCH_RENDER_PNG_DIR) + "/gles_frame.png", error)) << error;
    auto at = [&](const core::Vec3& p) {
        const core::Vec3 s = camera.WorldToScreenPoint(p);
        // Screen points count y from the bottom while image rows count from the top, hence the
        // flip: y = 0 is row 89 of 90.
        return image.Pixel(int(s.x), image.height - 1 - int(s.y));
    };
    EXPECT_LT(Luma(at({2, 0, 10})), Luma(at({-3, 0, 10})) * 0.8f) << "shadow " << Describe(at({2, 0, 10}));
    EXPECT_GT(Luma(at({0, 2, 10})), Luma(at({0, 1, 9})) + 0.15f) << "lit top";
    EXPECT_TRUE(Near(image.Pixel(4, 4), {0, 0, 1, 1}, 0.01f)) << "the UI square " << Describe(image.Pixel(4, 4));
    EXPECT_EQ(renderer->LastFrameStats().passes, 1) << "the effect and the grading in one pass";
}

} // namespace
} // namespace lurch::engine::render::testing
