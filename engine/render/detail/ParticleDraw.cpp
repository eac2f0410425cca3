/*
 * Turns live particles into camera-facing quads on the GPU. After a Clear, Add appends each
 * system's particles to a shared instance list and records the run as a batch with its bounds.
 * Draw then takes one batch at a time and uploads the whole list when the frame's generation
 * differs from the one last sent, so several cameras share one upload. Gathering must be finished
 * before the first Draw, since later additions keep the same generation and would not reach the
 * buffer.
 */
#include "engine/render/detail/ParticleDraw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/detail/GpuCache.h"
#include "engine/render/detail/Programs.h"
#include "engine/render/detail/SceneDraw.h"

namespace lurch::engine::render::detail {

namespace {
// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps the cast within 0 to 255.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

core::Vec3 Rgb(const core::Color& c) { return {c.r, c.g, c.b}; }
} // namespace

void ParticleFrame::Clear() {
    instances.clear();
    batches.clear();
    ++generation;
}

void ParticleFrame::Add(const ParticleSystem& system, int layer) {
    const std::vector<Particle>& particles = system.Particles();
    if (particles.empty()) return;
    ParticleBatch batch;
    // Taken before the resize below, so it is the index of this system's first instance: with 100
    // already gathered and 20 added, first is 100 and count is 20.
    batch.first = instances.size();
    batch.count = int(particles.size());
    batch.layer = layer;
    batch.sprite = system.sprite;
    batch.additive = system.additive;
    batch.texture = system.texture.get();
    const bool local = system.simulationSpace == ParticleSpace::Local;
    const core::Mat4 toWorld = local ? system.GetTransform().LocalToWorldMatrix() : core::Mat4(1.0f);
    const float ahead = system.Leftover();
    instances.resize(instances.size() + particles.size());
    ParticleInstance* out = &instances[batch.first];
    for (const Particle& p : particles) {
        core::Vec3 at = p.position + p.velocity * ahead;
        // Only the position passes through the matrix; size and rotation are stored without the
        // transform's scale or turn.
        if (local) at = core::Vec3(toWorld * core::Vec4(at, 1.0f));
        const float size = system.SizeOf(p);
        const core::Color color = system.ColorOf(p);
        *out++ = {{at.x, at.y, at.z},
                  size,
                  p.rotation + p.angularVelocity * ahead,
                  {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}};
        // The box extends a full size each way, though the quad's sides lie half a size from its
        // centre. A turned corner reaches about 0.71 of the size, so the box holds at any
        // rotation.
        batch.bounds.Encapsulate(at - core::Vec3(size));
        batch.bounds.Encapsulate(at + core::Vec3(size));
    }
    batches.push_back(batch);
}

ParticleDraw::~ParticleDraw() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
}

void ParticleDraw::Upload(const ParticleFrame& frame) {
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.instances.size() * sizeof(ParticleInstance)),
                 frame.instances.data(), GL_STREAM_DRAW);
    uploaded = frame.generation;
}

void ParticleDraw::Draw(const ViewContext& view, const ParticleFrame& frame, const ParticleBatch& batch,
                        const RenderSettings& settings, Programs& programs, GpuCache& cache, RenderStats& stats) {
    GlProgram* program = programs.Particles();
    if (!program || batch.count == 0) return;
    // uploaded starts at UINT64_MAX, so the first frame differs and is sent.
    if (uploaded != frame.generation) Upload(frame);

    glBindVertexArray(vao);
    // glVertexAttribPointer records the buffer bound at that moment, so it must be bound here even
    // when no upload took place.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // GLES 3.0 has no base instance: each system's run is reached by its attribute offsets.
    const size_t base = batch.first * sizeof(ParticleInstance);
    const GLsizei stride = sizeof(ParticleInstance);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleInstance, center)));
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleInstance, rotation)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(2, 1);

    program->Use();
    program->Set("uViewProj", view.viewProjection);
    program->Set("uCameraPos", view.position);
    const core::Transform& eye = view.camera->GetTransform();
    program->Set("uCameraRight", eye.Right());
    program->Set("uCameraUp", eye.Up());
    program->Set("uSprite", float(int(batch.sprite)));
    program->Set("uAdditive", batch.additive ? 1.0f : 0.0f);
    program->Set("uFogColor", Rgb(settings.EffectiveFogColor()));
    const float span = std::max(settings.fogEndDistance - settings.fogStartDistance, 1e-3f);
    program->Set("uFogParams", core::Vec3(settings.fogStartDistance, 1.0f / span, settings.fog ? 1.0f : 0.0f));
    glActiveTexture(GL_TEXTURE0 + Programs::MAIN_TEXTURE_UNIT);
    glBindTexture(GL_TEXTURE_2D, batch.texture ? cache.TextureFor(*batch.texture) : cache.WhiteTexture());

    glDisable(GL_CULL_FACE);
    if (batch.additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, batch.count);
    // Puts back the blending that Surfaces set for its transparent pass; culling stays off until
    // the next surface's material sets it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
    ++stats.particleDraws;
    stats.particles += batch.count;
}

} // namespace lurch::engine::render::detail
