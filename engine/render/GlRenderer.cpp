/*
 * Draws the window's frames with OpenGL and reads finished pictures back. Create checks the
 * context and sets the depth and culling state once. Draw then applies a changed quality, gathers
 * the scene, picks the kept texture or the window as target, and runs the cameras followed by the
 * UI. When it drew into the texture, it copies that to the window last. The flags framesDrawn and
 * lastFrameKept carry the outcome over to ReadPixels, which refuses the screen without a kept
 * frame.
 */
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/GlRendererImpl.h"
#include "engine/ui/DrawList.h"

namespace lurch::engine::render {

namespace {

// glGetString returns null when it fails, as without a current context, and a std::string must not
// be built from null. Create takes the empty text as its sign that no context is there.
std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool ReadTarget(const detail::GlTarget& target, Image& out) {
    out.width = target.width;
    out.height = target.height;
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    std::vector<uint8_t> rows(out.rgba.size());
    // Empties the queue of errors left by earlier calls, so the check at the end speaks for this
    // read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
    // Rows must arrive without padding to match the stride below. With an alignment of 8, a
    // picture 3 pixels wide would take 16 bytes a row instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads from the bottom row up; images go from the top.
    const size_t stride = size_t(out.width) * 4;
    // Copies the rows in reverse: at height 3, image row 0 comes from GL row 2 and image row 2
    // from GL row 0.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[size_t(y) * stride], &rows[size_t(out.height - 1 - y) * stride], stride);
    return glGetError() == GL_NO_ERROR;
}

} // namespace

// Create can drop the Impl before the vertex array is made, when the shaders fail to prepare.
GlRenderer::Impl::~Impl() {
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(core::Runtime& runtime, GlRendererOptions options, std::string& error) {
    if (!options.drawableSize) {
        error = "the GL renderer needs the window's drawable size";
        return nullptr;
    }
    const std::string version = GlString(GL_VERSION);
    if (version.empty()) {
        error = "no GL context is current";
        return nullptr;
    }
    const bool gles = !epoxy_is_desktop_gl();
    const int glVersion = epoxy_gl_version();
    // epoxy_gl_version packs the version as ten times the major number plus the minor, so 33 is
    // 3.3 and 30 is 3.0.
    if ((gles && glVersion < 30) || (!gles && glVersion < 33)) {
        error = "the context offers " + version + "; the renderer needs OpenGL 3.3 or OpenGL ES 3.0";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(gles);
    impl->contextDescription = version + " / " + GlString(GL_RENDERER);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // At least one sample, even if the query leaves something lower; ApplyQuality uses this as the
    // ceiling for multisampling.
    impl->maxSamples = std::max(1, int(maxSamples));
    impl->options = std::move(options);
    if (!impl->programs.Prepare(error)) return nullptr;
    glGenVertexArrays(1, &impl->emptyVao);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes too, so something drawn at exactly the cleared far depth of 1 still
    // shows.
    glDepthFunc(GL_LEQUAL);
    // Meshes wind clockwise seen from the front (see Mesh.h).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    while (glGetError() != GL_NO_ERROR) {
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GlRenderer>(new GlRenderer(runtime, std::move(impl)));
}

GlRenderer::GlRenderer(core::Runtime& rt, std::unique_ptr<Impl> state) : Renderer(rt), impl(std::move(state)) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::IsGles() const { return impl->programs.Gles(); }

const std::string& GlRenderer::ContextDescription() const { return impl->contextDescription; }

const RenderQuality& GlRenderer::AppliedQuality() const { return impl->active; }

// Turning this off frees the texture at once and forgets the kept frame, so ReadPixels of the
// screen refuses until a later Draw keeps one again.
void GlRenderer::KeepFrames(bool keep) {
    impl->keepFrames = keep;
    if (keep) return;
    impl->screen.Release();
    impl->lastFrameKept = false;
}

// Stores both the request and what came of it. Draw compares new requests with `asked`, not
// `active`: if 8 samples are asked for and the driver allows 4, comparing with `active` would
// differ on every frame and run this again each time.
void GlRenderer::Impl::ApplyQuality(const RenderQuality& wanted) {
    RenderQuality q = wanted.Clamped();
    q.msaaSamples = std::min(q.msaaSamples, maxSamples);
    if (qualityApplied && q != active)
        core::Log::Info("Renderer: quality now " + std::to_string(q.shadowMapSize) + "px " +
                        (q.softShadows ? "soft" : "hard") + " shadows, " + std::to_string(q.msaaSamples) +
                        "x MSAA, render scale " + std::to_string(int(q.renderScale * 100 + 0.5f)) + "%");
    // Pooled targets and shadow maps may have been made for the old sizes or sample counts, so
    // they are dropped before the new quality is used.
    if (q != active) {
        pool.Clear();
        shadowMaps.clear();
    }
    asked = wanted;
    active = q;
    qualityApplied = true;
}

void GlRenderer::ScreenSize(int& width, int& height) const {
    // Starts from zero in case the callback sets nothing, then raises both sides to at least 1, so
    // a window reporting 0 by 0 still gives a valid target size.
    width = height = 0;
    impl->options.drawableSize(width, height);
    width = std::max(width, 1);
    height = std::max(height, 1);
}

namespace {

// Whether some camera paints every pixel of the screen, so clearing it first would be wasted.
bool CoveredByACamera(const std::vector<Camera*>& cameras, int width, int height) {
    for (const Camera* camera : cameras) {
        if (camera->targetTexture) continue;
        if (camera->clearFlags != CameraClearFlags::Skybox && camera->clearFlags != CameraClearFlags::SolidColor)
            continue;
        const PixelRect r = camera->GetPixelRect();
        // One camera must cover the screen by itself. Two cameras splitting 1280x720 into halves
        // of 640 both fail the test, and the screen is then cleared first.
        if (r.x <= 0 && r.y <= 0 && r.x + r.width >= width && r.y + r.height >= height) return true;
    }
    return false;
}

// A camera that draws over the screen's picture reads it back, which needs the kept texture.
bool OverlaysTheScreen(const std::vector<Camera*>& cameras) {
    for (const Camera* camera : cameras)
        if (!camera->targetTexture &&
            (camera->clearFlags == CameraClearFlags::Depth || camera->clearFlags == CameraClearFlags::Nothing))
            return true;
    return false;
}

} // namespace

void GlRenderer::Draw() {
    Impl& s = *impl;
    int width = 0, height = 0;
    ScreenSize(width, height);
    if (!s.qualityApplied || quality != s.asked) s.ApplyQuality(quality);
    stats = RenderStats{};
    s.time = runtime.GetTime().unscaledTime;
    s.scene.Gather(runtime, s.cache, *s.fallbackMaterial);

    // An overlaying camera forces the texture even after KeepFrames(false), which is why
    // lastFrameKept is set from this value and not from keepFrames.
    const bool keep = s.keepFrames || OverlaysTheScreen(s.scene.cameras);
    // The texture is rebuilt when the window size no longer matches. If that fails the frame is
    // abandoned here, before the flags at the end are touched.
    if (keep && !s.screen.Matches(width, height, 1, true)) {
        std::string error;
        if (!s.screen.Create(width, height, 1, true, error)) {
            core::Log::Error("Renderer: the screen picture: " + error);
            return;
        }
    }
    s.window.width = width;
    s.window.height = height;
    s.frameTarget = keep ? &s.screen : &s.window;
    // Rebuilt each frame as two vertices per debug line, one for either end, both in the line's
    // colour.
    s.lineVertices.clear();
    for (const DebugLine& line : lines)
        for (const core::Vec3& p : {line.from, line.to})
            s.lineVertices.push_back({{p.x, p.y, p.z},
                                      {ToByte(line.color.r), ToByte(line.color.g), ToByte(line.color.b),
                                       ToByte(line.color.a)}});

    glBindFramebuffer(GL_FRAMEBUFFER, s.frameTarget->fbo);
    glViewport(0, 0, width, height);
    // glClear and glBlitFramebuffer obey the scissor box, so one left over from earlier drawing
    // would limit them.
    glDisable(GL_SCISSOR_TEST);
    if (!CoveredByACamera(s.scene.cameras, width, height)) {
        // glClear also obeys the depth mask: with depth writes off, the old depth would survive
        // and hide new surfaces.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : s.scene.cameras) {
        s.RenderCamera(*camera, settings, stats);
        ++stats.cameras;
    }

    // Rendering a camera may leave another framebuffer bound, so the frame's target is bound again
    // before the UI goes on top.
    glBindFramebuffer(GL_FRAMEBUFFER, s.frameTarget->fbo);
    // An empty source, or one that returns null, simply draws nothing this frame.
    for (auto& [id, source] : uiSources)
        if (const ui::DrawList* list = source ? source() : nullptr)
            s.uiPass.Draw(*list, width, height, s.programs, s.cache, s.errors, stats);

    if (keep) {
        // Both rectangles have the same size, so this copies colour pixel for pixel without
        // scaling.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screen.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    s.pool.EndFrame();
    if (++s.frames % 60 == 0) s.cache.Sweep();
    s.framesDrawn = true;
    s.lastFrameKept = keep;
}

// Reads a render texture when one is given, which needs no kept frame, and otherwise the last kept
// screen. On failure `out` is left empty.
bool GlRenderer::ReadPixels(Image& out, std::string& error, const RenderTexture* texture) {
    out = Image{};
    const detail::GlTarget* target = nullptr;
    if (texture) {
        target = impl->cache.TargetFor(*texture);
        if (!target) {
            error = "render texture '" + texture->name + "' has no GPU picture";
            return false;
        }
    } else {
        if (!impl->framesDrawn) {
            error = "no frame has been drawn yet";
            return false;
        }
        if (!impl->lastFrameKept) {
            error = "this renderer draws straight into the window and keeps no frames";
            return false;
        }
        target = &impl->screen;
    }
    if (!ReadTarget(*target, out)) {
        error = "the GL driver refused to read the pixels back";
        // ReadTarget has already given `out` its size and filled it by now, so it is emptied
        // again.
        out = Image{};
        return false;
    }
    return true;
}

} // namespace lurch::engine::render
