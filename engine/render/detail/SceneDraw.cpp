/*
 * Renders one camera's view from a gathered scene. Background clears, then Surfaces filters the
 * items by layer and frustum, sorts them into an opaque and a transparent list, and draws the
 * opaque ones, the sky and the blended ones in that order; Lines can follow, tested against the
 * depth left behind. FlagsFor ties an item to a shader variant, and the draw loop tracks the
 * current program, material and winding to skip repeated state changes. A step that uses another
 * program in between has to reset that tracking.
 */
#include "engine/render/detail/SceneDraw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/detail/FrameScene.h"
#include "engine/render/detail/Frustum.h"
#include "engine/render/detail/GpuCache.h"
#include "engine/render/detail/Programs.h"
#include "engine/render/detail/ShadowMap.h"

namespace lurch::engine::render::detail {

using core::Vec3;

namespace {

Vec3 Rgb(const core::Color& c) { return {c.r, c.g, c.b}; }

// How much darker the light from below is than the light from above.
constexpr float GROUND_AMBIENT = 0.72f;

// The result is both the index that Programs::Surface uses and the first sorting key, so it must
// not change while a view is drawn. A textured, lit item in a view with soft shadows gets 16 + 2 +
// 8 = 26.
int FlagsFor(const DrawItem& item, const ViewContext& view) {
    int flags = 0;
    if (item.material->GetShader()->Kind() == ShaderKind::Unlit) flags |= Programs::UNLIT;
    if (item.boneOffset >= 0) flags |= Programs::SKINNED;
    // Most surfaces are flat colours: they skip the lookup of a white texel.
    if (item.material->mainTexture) flags |= Programs::TEXTURED;
    // Unlit surfaces take no sunlight, so they need no shadow variant.
    if (view.shadow && !(flags & Programs::UNLIT)) {
        flags |= Programs::SHADOWS;
        if (view.shadowSoftness > 0) flags |= Programs::SOFT_SHADOWS;
    }
    return flags;
}

void SetViewUniforms(GlProgram& p, const ViewContext& view, const RenderSettings& settings, int flags) {
    p.Set("uViewProj", view.viewProjection);
    p.Set("uCameraPos", view.position);
    p.Set("uSunDir", view.sunDirection);
    p.Set("uSunColor", view.sunColor);
    const Vec3 ambient = Rgb(settings.ambientColor);
    p.Set("uAmbientSky", ambient);
    p.Set("uAmbientGround", ambient * GROUND_AMBIENT);
    p.Set("uFogColor", Rgb(settings.EffectiveFogColor()));
    // The shader multiplies by 1 / span: from 20 to 120 that is 0.01, so distance 70 is half way
    // into the fog. The floor of 0.001 avoids a division by zero when the end is not beyond the
    // start, and turns the fog into a near-instant step.
    const float span = std::max(settings.fogEndDistance - settings.fogStartDistance, 1e-3f);
    p.Set("uFogParams", Vec3(settings.fogStartDistance, 1.0f / span, settings.fog ? 1.0f : 0.0f));
    if (flags & Programs::SHADOWS) {
        // view.shadow is not null here, because FlagsFor adds SHADOWS only when it is set.
        p.Set("uShadowMatrix", view.shadow->Matrix());
        // TexelUv and TexelMetres turn settings given in texels into the uv step and the metre
        // offset the shader expects: a bias of 1.5 with texels of 0.02 m is 0.03 m.
        p.Set("uShadowParams", core::Vec4(view.shadowStrength, view.shadow->TexelUv() * view.shadowSoftness,
                                          view.shadow->TexelMetres() * view.shadowNormalBias, view.shadowDistance));
    }
}

void SetMaterialUniforms(GlProgram& p, const Material& m, GpuCache& cache) {
    p.Set("_Color", m.color);
    p.Set("_EmissionColor", m.GetColor("_EmissionColor", {0, 0, 0, 1}));
    p.Set("_FlatShading", m.GetFloat("_FlatShading", 0));
    glActiveTexture(GL_TEXTURE0 + Programs::MAIN_TEXTURE_UNIT);
    glBindTexture(GL_TEXTURE_2D, m.mainTexture ? cache.TextureFor(*m.mainTexture) : cache.WhiteTexture());
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

} // namespace

SceneDraw::~SceneDraw() {
    if (lineVao) glDeleteVertexArrays(1, &lineVao);
    if (lineVbo) glDeleteBuffers(1, &lineVbo);
}

namespace {
// The sky material in use, or null when the camera clears to its background colour instead.
const Material* SkyFor(const ViewContext& view, const RenderSettings& settings) {
    const Material* sky = settings.skybox.get();
    if (view.camera->clearFlags != CameraClearFlags::Skybox || !sky) return nullptr;
    return sky->GetShader()->Kind() == ShaderKind::Sky ? sky : nullptr;
}
} // namespace

void SceneDraw::Background(const ViewContext& view, const RenderSettings& settings, Programs& programs) {
    const Camera& camera = *view.camera;
    // glClear leaves the depth buffer alone while depth writes are masked off.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
    case CameraClearFlags::Nothing: return;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); return;
    case CameraClearFlags::SolidColor: break;
    case CameraClearFlags::Skybox:
        // The sky goes in after the opaque surfaces, on the pixels they left; until then the
        // horizon colour stands in.
        if (const Material* sky = SkyFor(view, settings); sky && programs.Sky()) {
            const core::Color c = sky->GetColor("_HorizonColor", {0.9f, 0.9f, 0.9f, 1});
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        // Without a usable sky the camera falls back to its background colour, and Surfaces skips
        // the sky by the same tests.
        break;
    }
    const core::Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneDraw::Sky(const ViewContext& view, const RenderSettings& settings, GlProgram& program, unsigned emptyVao) {
    // SkyFor may return null, so the caller must have checked it first, as Surfaces does.
    const Material& sky = *SkyFor(view, settings);
    glEnable(GL_DEPTH_TEST);
    // SKY_VERTEX places the sky at depth 1, equal to the cleared value, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program.Use();
    program.Set("uInvViewProj", glm::inverse(view.viewProjection));
    program.Set("_TopColor", sky.GetColor("_TopColor", {0.3f, 0.55f, 0.9f, 1}));
    program.Set("_HorizonColor", sky.GetColor("_HorizonColor", {0.9f, 0.9f, 0.9f, 1}));
    program.Set("_BottomColor", sky.GetColor("_BottomColor", {0.5f, 0.5f, 0.5f, 1}));
    program.Set("_Exponent", sky.GetFloat("_Exponent", 1.6f));
    program.Set("_SunGlow", sky.GetFloat("_SunGlow", 0));
    program.Set("uSunDir", view.sunDirection);
    program.Set("uSunColor", view.sunColor);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void SceneDraw::Surfaces(const ViewContext& view, const FrameScene& scene, const RenderSettings& settings,
                         Programs& programs, GpuCache& cache, unsigned emptyVao, RenderStats& stats) {
    const Frustum frustum(view.viewProjection);
    opaque.clear();
    transparent.clear();
    for (size_t i = 0; i < scene.items.size(); ++i) {
        const DrawItem& item = scene.items[i];
        if (!view.camera->SeesLayer(item.layer)) continue;
        // culled counts frustum rejections only; items hidden by their layer are skipped before
        // it.
        if (!frustum.Intersects(item.bounds)) {
            ++stats.culled;
            continue;
        }
        // Transparent entries carry the distance to the centre of their bounds, an approximation
        // that orders whole items and not their single triangles.
        if (item.material->transparent)
            transparent.emplace_back(glm::length(item.bounds.Center() - view.position), int(i));
        else
            opaque.push_back(int(i));
    }
    for (size_t b = 0; b < scene.particles.batches.size(); ++b) {
        const ParticleBatch& batch = scene.particles.batches[b];
        if (!view.camera->SeesLayer(batch.layer)) continue;
        if (!frustum.Intersects(batch.bounds)) {
            ++stats.culled;
            continue;
        }
        // Batches share the list with items and are told apart by sign: batch 0 becomes -1 and
        // batch 2 becomes -3, while items keep indices from 0 up. The draw loop reverses it: 3 - 1
        // = 2.
        transparent.emplace_back(glm::length(batch.bounds.Center() - view.position), -int(b) - 1);
    }
    // Fewer program and material switches; far-to-near for blending.
    std::sort(opaque.begin(), opaque.end(), [&](int a, int b) {
        const DrawItem& x = scene.items[size_t(a)];
        const DrawItem& y = scene.items[size_t(b)];
        const int fx = FlagsFor(x, view), fy = FlagsFor(y, view);
        if (fx != fy) return fx < fy;
        // Comparing addresses groups equal materials; the order of the groups has no meaning.
        if (x.material != y.material) return x.material < y.material;
        return x.mesh->vao < y.mesh->vao;
    });
    std::sort(transparent.begin(), transparent.end(), [](auto& a, auto& b) { return a.first > b.first; });

    if (view.shadow) {
        glActiveTexture(GL_TEXTURE0 + Programs::SHADOW_TEXTURE_UNIT);
        glBindTexture(GL_TEXTURE_2D, view.shadow->Texture());
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);

    GlProgram* current = nullptr;
    int currentFlags = -1;
    const Material* currentMaterial = nullptr;
    // Assumes GL_CW is current on entry, the state that the last line of this method restores.
    bool frontFaceMirrored = false;
    auto draw = [&](const DrawItem& item) {
        const int flags = FlagsFor(item, view);
        GlProgram* program = programs.Surface(flags);
        if (!program) return;
        // Uniform values belong to a program, so a switch sends the view values again and clears
        // currentMaterial to force the material ones too.
        if (program != current) {
            current = program;
            currentFlags = flags;
            currentMaterial = nullptr;
            program->Use();
            SetViewUniforms(*program, view, settings, flags);
        }
        if (item.material != currentMaterial) {
            currentMaterial = item.material;
            SetMaterialUniforms(*program, *item.material, cache);
        }
        if (currentFlags & Programs::SHADOWS) program->Set("uReceiveShadows", item.receiveShadows ? 1.0f : 0.0f);
        if (item.boneOffset >= 0) {
            // Passes a full MAX_BONES matrices whatever the mesh uses, so scene.bones must hold
            // that many from boneOffset on.
            program->SetArray("uBones", &scene.bones[size_t(item.boneOffset)], Mesh::MAX_BONES);
        } else {
            program->Set("uModel", item.model);
            program->Set("uNormalMatrix", item.normalMatrix);
        }
        // A mirroring transform reverses the winding on screen, so without this swap the front
        // faces would be culled.
        if (item.mirrored != frontFaceMirrored) {
            frontFaceMirrored = item.mirrored;
            glFrontFace(frontFaceMirrored ? GL_CCW : GL_CW);
        }
        glBindVertexArray(item.mesh->vao);
        // The last argument is a byte offset into the index buffer: index 300 lies at 300 * 4 =
        // 1200.
        glDrawElements(GL_TRIANGLES, GLsizei(item.subMesh.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(item.subMesh.indexOffset) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(item.subMesh.indexCount / 3);
    };
    for (int i : opaque) draw(scene.items[size_t(i)]);
    if (SkyFor(view, settings))
        if (GlProgram* sky = programs.Sky()) {
            Sky(view, settings, *sky, emptyVao);
            // Clearing current is enough: the next draw sees a new program and resets the material
            // itself.
            current = nullptr;
        }
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        // Alpha uses GL_ONE so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are tested against the opaque depth but write none, so they cannot
        // block others drawn after them.
        glDepthMask(GL_FALSE);
        for (auto& [distance, i] : transparent) {
            if (i >= 0) {
                draw(scene.items[size_t(i)]);
                continue;
            }
            const ParticleBatch& batch = scene.particles.batches[size_t(-i - 1)];
            particleDraw.Draw(view, scene.particles, batch, settings, programs, cache, stats);
            // It used its own program, blending and culling: the next surface sets its own again.
            current = nullptr;
            currentMaterial = nullptr;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
}

void SceneDraw::Lines(const ViewContext& view, const std::vector<LineVertex>& vertices, Programs& programs) {
    if (vertices.empty()) return;
    GlProgram* program = programs.Lines();
    if (!program) return;
    // The layout is recorded in the vertex array once; later calls refill only the buffer, whose
    // name stays the same.
    if (!lineVao) {
        glGenVertexArrays(1, &lineVao);
        glGenBuffers(1, &lineVbo);
        glBindVertexArray(lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                              reinterpret_cast<const void*>(offsetof(LineVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LineVertex),
                              reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    }
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(LineVertex)), vertices.data(), GL_STREAM_DRAW);
    program->Use();
    program->Set("uViewProj", view.viewProjection);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // GL_LINES takes vertices in pairs, so an odd last one is ignored.
    glDrawArrays(GL_LINES, 0, GLsizei(vertices.size()));
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace lurch::engine::render::detail
