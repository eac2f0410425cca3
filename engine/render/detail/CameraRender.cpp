// One camera's frame: shadows, its view, then its full-screen passes into its target.
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/detail/LogOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/GlRendererImpl.h"

namespace lurch::engine::render {

using detail::GlProgram;
using detail::GlTarget;

namespace {

// One full-screen draw after the scene. The material is borrowed, so it has to outlive the
// camera's frame; RenderCamera adds a pass only once it has a program for it.
struct Pass {
    const Material* effect = nullptr; // null: colour grading alone
    GlProgram* program = nullptr;
    bool graded = false; // the effect's program grades its output too
};

// Prepares for drawing a single triangle over the viewport without vertex buffers, which still
// needs a vertex array bound in a core profile. Scissoring is switched off as well because it
// would also cut the resolve blit.
void FullscreenState(unsigned emptyVao) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(emptyVao);
}

// A camera drawing into a small texture (a preview tile) gets a map of about twice its own
// resolution: more texels would not show, and a full-size map would cost as much as the
// main camera's.
int ShadowMapSizeFor(const Camera& camera, int fullSize) {
    fullSize = std::clamp(fullSize, RenderQuality::MIN_SHADOW_MAP_SIZE, RenderQuality::MAX_SHADOW_MAP_SIZE);
    if (!camera.targetTexture) return fullSize;
    const int target = std::max(camera.targetTexture->Width(), camera.targetTexture->Height());
    // Doubles until it reaches twice the longer side: a 300x200 target needs 600, so the size goes
    // 256, 512, 1024, provided fullSize allows it. The last min also covers a full size that is no
    // power of two.
    int size = 256;
    while (size < 2 * target && size < fullSize) size *= 2;
    return std::min(size, fullSize);
}

// Undoes FullscreenState apart from blending and scissoring, which stay off. Depth writes have to
// be back before the next scene, since glClear leaves the depth buffer untouched while they are
// masked.
void RestoreState() {
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Fills the current viewport from part of `texture`. uvRect is left, bottom, width and height as
// fractions, so {0, 0, 1, 1} takes the whole picture. The caller binds the destination and calls
// FullscreenState first.
void Copy(GlProgram& copy, unsigned texture, const core::Vec4& uvRect) {
    copy.Use();
    copy.Set("uUvRect", uvRect);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Fades from neutral to the volume's look by its weight: at 0.5 a filter channel of 0.6 becomes 1
// + (0.6 - 1) * 0.5 = 0.8. The volume must have a ColorGrading, which is dereferenced unchecked.
// It sets uniforms, so the program must be in use.
void SetGrading(GlProgram& program, const PostProcessVolume& volume) {
    const ColorGrading& g = *volume.TryGetColorGrading();
    const float w = std::clamp(volume.weight, 0.0f, 1.0f);
    program.Set("uSaturation", g.SaturationFactor(w));
    program.Set("uContrast", g.ContrastFactor(w));
    program.Set("uExposure", g.ExposureFactor(w));
    const core::Vec3 filter(g.colorFilter.r, g.colorFilter.g, g.colorFilter.b);
    program.Set("uFilter", glm::mix(core::Vec3(1.0f), filter, w));
}

} // namespace

// Renders the shadow map first, as the surfaces sample it, then the scene, then the resolve,
// effects and grading into the camera's rectangle. The scene goes straight into the target when
// nothing has to happen to the picture afterwards, otherwise into a pooled one.
void GlRenderer::Impl::RenderCamera(Camera& camera, const RenderSettings& settings, RenderStats& stats) {
    GlTarget* final = camera.targetTexture ? cache.TargetFor(*camera.targetTexture) : frameTarget;
    // The window may have framebuffer 0, GL's default one; for another target 0 means there is
    // nothing to draw into.
    if (!final || (final != &window && !final->fbo)) return;
    const PixelRect rect = camera.GetPixelRect();
    // Cameras on the screen draw a smaller picture when the quality says so; one drawing into
    // a texture keeps the size it was given.
    const bool toScreen = !camera.targetTexture;
    const float scale = toScreen ? active.renderScale : 1.0f;
    // Rounds to nearest and keeps at least one pixel: a rectangle 1001 wide at scale 0.75 gives
    // 750.75 + 0.5, cut to 751.
    const int width = std::max(1, int(float(rect.width) * scale + 0.5f));
    const int height = std::max(1, int(float(rect.height) * scale + 0.5f));
    const bool scaled = width != rect.width || height != rect.height;

    detail::ViewContext view;
    view.camera = &camera;
    view.view = camera.WorldToCameraMatrix();
    view.projection = camera.ProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.position = camera.GetTransform().Position();
    if (const Light* sun = scene.sun) {
        const core::Vec3 d = sun->Direction();
        // The view stores the way towards the light, hence the minus. A direction too short to
        // normalise counts as light from straight above instead of producing NaNs.
        view.sunDirection = glm::length(d) > 1e-6f ? -glm::normalize(d) : core::Vec3(0, 1, 0);
        view.sunColor = core::Vec3(sun->color.r, sun->color.g, sun->color.b) * std::max(sun->intensity, 0.0f);
        const bool wantShadows = sun->shadows != LightShadows::None && settings.shadowDistance > 0 &&
                                 sun->shadowStrength > 0 && sun->intensity > 0;
        const int shadowSize = ShadowMapSizeFor(camera, active.shadowMapSize);
        // Maps are stored by size, so cameras needing different sizes do not replace each other's
        // map, and cameras of equal size share one. The shared map is therefore rendered for this
        // camera before its surfaces are drawn.
        detail::ShadowMap* shadow = wantShadows ? &shadowMaps.try_emplace(shadowSize).first->second : nullptr;
        if (shadow && shadow->Render(scene, camera, *sun, settings.shadowDistance, shadowSize, programs, stats)) {
            view.shadow = shadow;
            view.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
            view.shadowSoftness = sun->shadows == LightShadows::Soft && active.softShadows ? 1.0f : 0.0f;
            view.shadowNormalBias = std::max(sun->shadowNormalBias, 0.0f);
            view.shadowDistance = settings.shadowDistance;
            if (toScreen) stats.shadowMapSize = std::max(stats.shadowMapSize, shadow->Size());
        }
    }

    std::vector<Pass> passes;
    if (camera.allowPostProcessing) {
        for (ImageEffect* effect : camera.GetSceneObject().GetComponents<ImageEffect>()) {
            if (!effect->Enabled() || !effect->material) continue;
            const Shader& shader = *effect->material->GetShader();
            // Only a wrong kind of shader is reported below; an image-effect shader that yields no
            // program is just left out of the chain.
            GlProgram* program = shader.Kind() == ShaderKind::ImageEffect ? programs.Effect(shader) : nullptr;
            if (program) {
                passes.push_back({effect->material.get(), program});
            } else if (shader.Kind() != ShaderKind::ImageEffect) {
                errors.Error("Renderer: image effect on " + camera.GetSceneObject().Path() + " uses shader '" +
                                     shader.Name() + "', which is not an image-effect shader; skipped");
            }
        }
        const ColorGrading* grading = scene.volume ? scene.volume->TryGetColorGrading() : nullptr;
        if (grading && !grading->IsNeutral() && scene.volume->weight > 0) {
            // Graded by the last effect on its way out where its shader allows, else on its own.
            GlProgram* merged =
                passes.empty() ? nullptr : programs.Effect(*passes.back().effect->GetShader(), true);
            // Merging saves a full-screen draw: two effects plus grading take two passes instead
            // of three.
            if (merged) {
                passes.back().program = merged;
                passes.back().graded = true;
            } else if (GlProgram* program = programs.Grading()) {
                passes.push_back({nullptr, program});
            }
        }
    }

    const int samples = std::max(1, active.msaaSamples);
    // Several cameras can draw to the screen in one frame, so the stats keep the largest value of
    // each.
    auto note = [&](int w, int h, int n) {
        if (!toScreen) return;
        stats.pictureWidth = std::max(stats.pictureWidth, w);
        stats.pictureHeight = std::max(stats.pictureHeight, h);
        stats.msaaSamples = std::max(stats.msaaSamples, n);
    };
    if (samples == 1 && passes.empty() && !scaled) {
        note(rect.width, rect.height, 1);
        // Straight into the target.
        glBindFramebuffer(GL_FRAMEBUFFER, final->fbo);
        glViewport(rect.x, rect.y, rect.width, rect.height);
        // glClear ignores the viewport, so the scissor is what keeps a clear inside this camera's
        // rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect.x, rect.y, rect.width, rect.height);
        sceneDraw.Background(view, settings, programs);
        sceneDraw.Surfaces(view, scene, settings, programs, cache, emptyVao, stats);
        sceneDraw.Lines(view, lineVertices, programs);
        glDisable(GL_SCISSOR_TEST);
        return;
    }

    GlProgram* copy = programs.Copy();
    GlTarget* work = pool.Acquire(width, height, samples, true);
    if (!work || !copy) return;
    note(work->width, work->height, work->samples);
    // Borrowed pictures are held until the chain ends: one released earlier could be handed out
    // again while a pass still reads it.
    std::vector<GlTarget*> held{work};
    glBindFramebuffer(GL_FRAMEBUFFER, work->fbo);
    glViewport(0, 0, width, height);
    if (camera.clearFlags == CameraClearFlags::Depth || camera.clearFlags == CameraClearFlags::Nothing) {
        // An overlay camera draws over what is already in its target.
        FullscreenState(emptyVao);
        // Takes just the camera's part of the target: a rectangle at x = 960 in a target 1920 wide
        // starts at u = 0.5.
        Copy(*copy, final->colorTexture,
             {float(rect.x) / float(final->width), float(rect.y) / float(final->height),
              float(rect.width) / float(final->width), float(rect.height) / float(final->height)});
        RestoreState();
    }
    sceneDraw.Background(view, settings, programs);
    sceneDraw.Surfaces(view, scene, settings, programs, cache, emptyVao, stats);
    sceneDraw.Lines(view, lineVertices, programs);

    FullscreenState(emptyVao);
    GlTarget* source = work;
    if (samples > 1) {
        // A resolve cannot scale: at full size with nothing to apply it goes straight into the
        // target, else into a picture the passes read.
        const bool direct = passes.empty() && !scaled;
        GlTarget* resolved = direct ? final : pool.Acquire(width, height, 1, false);
        if (!resolved) {
            for (GlTarget* t : held) pool.Release(t);
            RestoreState();
            return;
        }
        if (!direct) held.push_back(resolved);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, work->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved->fbo);
        const int x = direct ? rect.x : 0, y = direct ? rect.y : 0;
        // Both rectangles have the same size, as GL demands when resolving samples. Colour is
        // enough, since the passes read no depth.
        glBlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // After a direct resolve this equals `final`, which makes the copy below skip itself.
        source = resolved;
    }

    // With no passes this is true only for a scaled picture; at full size the scene was already
    // drawn or resolved into the target.
    if (passes.empty() && source != final) {
        // Scaled up to the camera's rectangle by the copy's bilinear filter.
        glBindFramebuffer(GL_FRAMEBUFFER, final->fbo);
        glViewport(rect.x, rect.y, rect.width, rect.height);
        Copy(*copy, source->colorTexture, {0, 0, 1, 1});
    }
    // Each pass reads what the one before wrote: three passes go source, A, B, target.
    // Intermediate pictures are acquired while the earlier ones are still held, so no pass samples
    // the picture it writes.
    for (size_t i = 0; i < passes.size(); ++i) {
        const bool last = i + 1 == passes.size();
        GlTarget* destination = last ? final : pool.Acquire(width, height, 1, false);
        if (!destination) break;
        if (!last) held.push_back(destination);
        glBindFramebuffer(GL_FRAMEBUFFER, destination->fbo);
        // The last pass writes the camera's rectangle at full size, scaling the picture up.
        if (last)
            glViewport(rect.x, rect.y, rect.width, rect.height);
        else
            glViewport(0, 0, width, height);
        GlProgram& program = *passes[i].program;
        program.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source->colorTexture);
        if (const Material* m = passes[i].effect) {
            // Texel size, then picture size: 800x500 gives (0.00125, 0.002, 800, 500). These are
            // the scaled sizes, not those of the camera's rectangle.
            program.Set("_MainTex_TexelSize",
                        core::Vec4(1.0f / float(width), 1.0f / float(height), float(width), float(height)));
            program.Set("_Time", float(time));
            for (const auto& [name, value] : m->Floats()) program.Set(name, value);
            for (const auto& [name, value] : m->Colors()) program.Set(name, value);
            // Set after the two lists, so the material's own colour wins over an entry of the same
            // name.
            program.Set("_Color", m->color);
        }
        // Both cases arise only after the volume and its grading were found above, so the
        // dereference holds.
        if (!passes[i].effect || passes[i].graded) SetGrading(program, *scene.volume);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.passes;
        source = destination;
    }
    RestoreState();
    for (GlTarget* t : held) pool.Release(t);
}

} // namespace lurch::engine::render
