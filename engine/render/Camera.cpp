/*
 * Turns a camera's settings and its object's pose into matrices, and converts points between
 * world, viewport and screen space. TargetSize feeds GetPixelRect, that feeds Aspect, and Aspect
 * shapes the projection; nothing is cached, so a changed target or rect counts from the next call.
 * The way back does not invert the projection: ViewportToWorldPoint scales by the view's size at
 * the given depth, then undoes the view matrix. Rays are built from two such points.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/EnumCodec.h"

namespace lurch::engine::render {

using core::Mat4;
using core::Vec3;
using core::Vec4;

namespace {
// Read and Write at the end of the file share this table, so a new flag needs a row here to be
// read or saved by name.
constexpr std::pair<CameraClearFlags, std::string_view> CLEAR_NAMES[] = {
    {CameraClearFlags::Skybox, "Skybox"},
    {CameraClearFlags::SolidColor, "SolidColor"},
    {CameraClearFlags::Depth, "Depth"},
    {CameraClearFlags::Nothing, "Nothing"},
};
using ClearCodec = detail::EnumCodec<CameraClearFlags, std::size(CLEAR_NAMES)>;
} // namespace

void Camera::Describe(core::TypeBuilder<Camera>& t) {
    t.Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("allowPostProcessing", &Camera::allowPostProcessing);
}

Camera* Camera::Main() {
    core::Runtime* runtime = core::Runtime::CurrentOrNull();
    return runtime ? Main(*runtime) : nullptr;
}

// A tagged object whose cameras are all disabled does not end the search; the next tagged object
// is tried.
Camera* Camera::Main(const core::Runtime& runtime) {
    for (core::SceneObject* object : runtime.FindAllWithTag(MAIN_CAMERA_TAG)) {
        if (!object->ActiveInHierarchy()) continue;
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->Enabled()) return camera;
    }
    return nullptr;
}

void Camera::TargetSize(int& width, int& height) const {
    if (targetTexture) {
        width = targetTexture->Width();
        height = targetTexture->Height();
        return;
    }
    width = Renderer::DEFAULT_SCREEN_WIDTH;
    height = Renderer::DEFAULT_SCREEN_HEIGHT;
    // The defaults are filled in first and stand when there is no renderer. The limits below keep
    // a screen reported as zero-sized at 1 pixel.
    if (const Renderer* renderer = Renderer::Of(&GetRuntime())) renderer->ScreenSize(width, height);
    width = std::max(width, 1);
    height = std::max(height, 1);
}

PixelRect Camera::GetPixelRect() const {
    int w = 0, h = 0;
    TargetSize(w, h);
    // The rect is clipped to the target, as a viewport outside it would draw nothing.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    PixelRect out;
    out.x = int(std::lround(x0 * float(w)));
    out.y = int(std::lround(y0 * float(h)));
    // Both edges are rounded and then subtracted, so neighbouring rects meet without a gap or
    // overlap: 101 pixels split at 0.5 give 51 from x 0 and 50 from x 51. The minimum of 1 keeps
    // Aspect from dividing by zero.
    out.width = std::max(1, int(std::lround(x1 * float(w))) - out.x);
    out.height = std::max(1, int(std::lround(y1 * float(h))) - out.y);
    return out;
}

float Camera::Aspect() const {
    const PixelRect r = GetPixelRect();
    return float(r.width) / float(r.height);
}

Mat4 Camera::WorldToCameraMatrix() const {
    const core::Transform& t = GetTransform();
    const Mat4 pose = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The flip comes after the inverse pose, so a point 5 metres ahead ends at z = -5. The
    // object's scale is left out of the pose and does not distort the view.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    // These limits keep the matrix finite: near stays above 0 and far beyond near, so near 10 with
    // far 5 gives far 10.01.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(fieldOfView, 1e-2f, 179.0f) * core::DEG2RAD;
    return glm::perspective(fov, aspect, nearPlane, farPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = WorldToCameraMatrix() * Vec4(world, 1.0f);
    Vec4 clip = ProjectionMatrix() * view;
    // A point in the camera's plane has no projection; keep the sign and stay finite.
    if (std::fabs(clip.w) < 1e-7f) clip.w = clip.w < 0 ? -1e-7f : 1e-7f;
    // Maps -1..1 to 0..1, so the centre is 0.5. Behind a perspective camera the negative w mirrors
    // x and y, so check that z is positive before trusting them.
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const PixelRect r = GetPixelRect();
    return {float(r.x) + v.x * float(r.width), float(r.y) + v.y * float(r.height), v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const float aspect = Aspect();
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    Vec3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect, ny * orthographicSize, -viewport.z};
    } else {
        // The tangent is half the view's height at distance 1: with 60 degrees and z = 10 the top
        // edge lies about 5.77 above the axis. The angle is limited just as in ProjectionMatrix,
        // so that the two agree.
        const float tanHalf = std::tan(std::clamp(fieldOfView, 1e-2f, 179.0f) * core::DEG2RAD * 0.5f);
        view = {nx * tanHalf * aspect * viewport.z, ny * tanHalf * viewport.z, -viewport.z};
    }
    return Vec3(glm::inverse(WorldToCameraMatrix()) * Vec4(view, 1.0f));
}

// Not clamped: a pixel outside the camera's rect gives values outside 0..1.
core::Vec2 Camera::ScreenToViewport(const core::Vec2& screen) const {
    const PixelRect r = GetPixelRect();
    return {(screen.x - float(r.x)) / float(r.width), (screen.y - float(r.y)) / float(r.height)};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const core::Vec2 v = ScreenToViewport({screen.x, screen.y});
    return ViewportToWorldPoint({v.x, v.y, screen.z});
}

// The ray starts on the near plane and its direction comes from a second point one metre deeper.
// This serves both projections: an orthographic offset does not depend on depth, so those rays
// come out parallel.
Ray Camera::ViewportPointToRay(const core::Vec2& viewport) const {
    const float start = std::max(nearClipPlane, 1e-4f);
    const Vec3 a = ViewportToWorldPoint({viewport.x, viewport.y, start});
    const Vec3 b = ViewportToWorldPoint({viewport.x, viewport.y, start + 1});
    return {a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const core::Vec2& screen) const { return ViewportPointToRay(ScreenToViewport(screen)); }

} // namespace lurch::engine::render

namespace lurch::engine::core {
bool Codec<render::CameraClearFlags>::Read(render::CameraClearFlags& out, const Value& v, ReadContext& c) {
    return render::ClearCodec::Read(out, v, c, render::CLEAR_NAMES, "clearFlags");
}
Value Codec<render::CameraClearFlags>::Write(render::CameraClearFlags in, WriteContext&) {
    return render::ClearCodec::Write(in, render::CLEAR_NAMES);
}
} // namespace lurch::engine::core
