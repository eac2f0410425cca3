#pragma once
// The renderer of one runtime: created by its owner after the runtime and destroyed before it
// (declare it after the runtime). It draws in the runtime's Render stage: every enabled camera
// by depth, then the UI. A window gets the GL renderer (GlRenderer.h); headless runs get the
// NullRenderer, which keeps the same settings and sizes so game code runs unchanged.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"

namespace lurch::engine::core {
class Runtime;
}
namespace lurch::engine::ui {
struct DrawList;
}

namespace lurch::engine::render {

class RenderTexture;

// What the last frame cost, for tests and benchmarks.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;     // meshes drawn by cameras
    int triangles = 0;
    int shadowCasters = 0; // meshes drawn into shadow maps
    int culled = 0;        // meshes a camera skipped as out of view
    int passes = 0;        // full-screen passes
    int uiCommands = 0;
    int particleDraws = 0; // one per particle system a camera drew
    int particles = 0;
    // What the cameras that draw to the screen drew into: the 3D picture's size before it is
    // scaled up, its samples, and the largest shadow map.
    int pictureWidth = 0;
    int pictureHeight = 0;
    int msaaSamples = 0;
    int shadowMapSize = 0;
};

class Renderer {
public:
    static constexpr int DEFAULT_SCREEN_WIDTH = 1280;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 720;

    using UiSource = std::function<const ui::DrawList*()>;
    using LineSink = std::function<void(const core::Vec3& from, const core::Vec3& to, const core::Color& color)>;

    // The renderer of that runtime, or null.
    static Renderer* Of(const core::Runtime* runtime);
    // The renderer of the current runtime, or null.
    static Renderer* Current();

    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    core::Runtime& GetRuntime() const { return runtime; }
    RenderSettings& Settings() { return settings; }
    const RenderSettings& Settings() const { return settings; }
    // Kept here so headless runs hold the choice too; a window's renderer applies it before
    // its next frame.
    void SetQuality(const RenderQuality& value) { quality = value; }
    const RenderQuality& Quality() const { return quality; }
    // A quality chosen for the whole run (on the command line): a stored choice of the player's
    // does not replace it until he picks one again.
    void PinQuality(bool value) { qualityPinned = value; }
    bool QualityPinned() const { return qualityPinned; }

    virtual bool IsHeadless() const = 0;
    // The screen's size in pixels.
    virtual void ScreenSize(int& width, int& height) const = 0;
    // One frame: cameras, then the UI. The Render stage calls it; tests may call it directly.
    void RenderFrame();

    // A line drawn by every camera this frame (depth tested), then forgotten.
    void DrawLine(const core::Vec3& from, const core::Vec3& to, const core::Color& color);
    LineSink Lines();

    // Each frame, after the cameras, the renderer draws the lists these return, in the order
    // they were added; a null list is skipped. The list must stay valid until the call returns.
    int AddUiSource(UiSource source);
    void RemoveUiSource(int id);

    // The last finished frame (or a render texture's picture), rows top to bottom.
    [[nodiscard]] virtual bool ReadPixels(Image& out, std::string& error, const RenderTexture* texture = nullptr) = 0;
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

    const RenderStats& LastFrameStats() const { return stats; }

protected:
    explicit Renderer(core::Runtime& runtime);
    virtual void Draw() = 0;

    struct DebugLine {
        core::Vec3 from;
        core::Vec3 to;
        core::Color color;
    };

    core::Runtime& runtime;
    RenderSettings settings;
    RenderQuality quality;
    bool qualityPinned = false;
    std::vector<DebugLine> lines;
    std::vector<std::pair<int, UiSource>> uiSources;
    RenderStats stats;

private:
    int hookId = 0;
    int nextUiSourceId = 1;
};

} // namespace lurch::engine::render
