#pragma once
// A view of the world: looks along its object's +Z with +Y up. Enabled cameras render every
// frame in order of `depth` (lowest first) into the screen or into `targetTexture`. The
// projection helpers work headless too, against the renderer's screen size (1280x720 when
// there is no renderer), so gameplay can ask whether something is on screen.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderTexture.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::render {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Ray {
    core::Vec3 origin{0.0f};
    core::Vec3 direction{0, 0, 1};
};

// Pixels, from the bottom left of the target.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Camera : public core::Component {
    LURCH_TYPE(Camera)
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    core::Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f}; // SolidColor, or Skybox with no sky
    float fieldOfView = 60;       // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;   // half the view's height, in metres
    float depth = 0;
    core::Vec4 rect{0, 0, 1, 1};  // x, y, width, height as parts of the target, from the bottom left
    uint32_t cullingMask = 0xFFFFFFFFu; // bit n draws objects on layer n
    std::shared_ptr<RenderTexture> targetTexture;
    bool allowPostProcessing = true; // colour grading and image effects

    // The first enabled camera on an active object tagged MainCamera; null if none.
    static Camera* Main();
    static Camera* Main(const core::Runtime& runtime);

    // What it renders into: its texture, or the screen.
    void TargetSize(int& width, int& height) const;
    PixelRect GetPixelRect() const;
    float Aspect() const;

    // World to view space in GL's convention (looking down -Z): the world's +Z is flipped.
    core::Mat4 WorldToCameraMatrix() const;
    core::Mat4 ProjectionMatrix() const;
    core::Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // x, y in 0..1 across the camera's rect from the bottom left; z in metres in front of the
    // camera (negative behind it).
    core::Vec3 WorldToViewportPoint(const core::Vec3& world) const;
    // x, y in pixels of the target from the bottom left; z as above.
    core::Vec3 WorldToScreenPoint(const core::Vec3& world) const;
    // The inverses: z is the distance in front of the camera.
    core::Vec3 ViewportToWorldPoint(const core::Vec3& viewport) const;
    core::Vec3 ScreenToWorldPoint(const core::Vec3& screen) const;
    Ray ViewportPointToRay(const core::Vec2& viewport) const;
    Ray ScreenPointToRay(const core::Vec2& screen) const;

    // Layer `layer` (0..31) is drawn by this camera.
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

private:
    core::Vec2 ScreenToViewport(const core::Vec2& screen) const;
};

} // namespace lurch::engine::render

namespace lurch::engine::core {
template <> struct Codec<render::CameraClearFlags> {
    static std::string Name() { return "clear flags"; }
    static bool Read(render::CameraClearFlags& out, const Value& v, ReadContext& c);
    static Value Write(render::CameraClearFlags in, WriteContext&);
};
} // namespace lurch::engine::core
