/*
 * Renders the depth of the scene's shadow casters from the sun, for shading to compare against
 * later. Render has Ensure provide a depth texture and framebuffer of the asked size, fits an
 * orthographic light projection around part of the camera's view, then draws the items that pass
 * its filters. The matrix and texel size it stores belong to that texture. GL calls run
 * throughout, Release included, so the context must be current.
 */
#include "engine/render/detail/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/FrameScene.h"
#include "engine/render/detail/Frustum.h"
#include "engine/render/detail/GpuCache.h"
#include "engine/render/detail/Programs.h"

namespace lurch::engine::render::detail {

using core::Mat4;
using core::Vec3;
using core::Vec4;

// Keeps the map when the size already matches, otherwise frees it and builds a new one. A failure
// ends in Release, so no half-made map remains.
bool ShadowMap::Ensure(int wanted) {
    if (texture && size == wanted) return true;
    Release();
    size = wanted;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth texture gives each tap a 2x2 blend for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now yields a comparison result instead of a depth: lit where the reference depth is
    // not beyond the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        core::Log::Error("Renderer: a " + std::to_string(size) + "px shadow map is not supported; no shadows");
        Release();
        return false;
    }
    return true;
}

void ShadowMap::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (texture) glDeleteTextures(1, &texture);
    fbo = texture = 0;
    size = 0;
}

bool ShadowMap::Render(const FrameScene& scene, const Camera& camera, const Light& sun, float distance, int wanted,
                       Programs& programs, RenderStats& stats) {
    if (!Ensure(std::clamp(wanted, 256, 8192))) return false;

    // The camera's view out to the shadow distance, wrapped in a sphere: its size does not
    // change as the camera turns, so texels stay the same size.
    const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
    // The upper bound is raised to at least nearPlane + 0.1 because std::clamp needs ordered
    // bounds. With near 0.3 and far 100, a distance of 500 gives 100 and 0 gives 0.4.
    const float farPlane = std::clamp(distance, nearPlane + 0.1f, std::max(camera.farClipPlane, nearPlane + 0.1f));
    Vec3 corners[8];
    int n = 0;
    for (float z : {nearPlane, farPlane})
        for (float y : {0.0f, 1.0f})
            for (float x : {0.0f, 1.0f}) corners[n++] = camera.ViewportToWorldPoint({x, y, z});
    Vec3 center(0.0f);
    for (const Vec3& c : corners) center += c / 8.0f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - center));
    // Rounding up to a quarter metre, 10.1 to 10.25, absorbs small float differences that would
    // otherwise change the texel size.
    radius = std::ceil(radius * 4.0f) / 4.0f;

    Vec3 dir = sun.Direction();
    dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : Vec3(0, -1, 0);
    // lookAt degenerates when up is parallel to the direction, so a nearly vertical sun takes Z.
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // GL's convention: the light looks down its -Z.
    const Mat4 lightView = glm::lookAt(Vec3(0.0f), dir, up);
    Vec3 c = Vec3(lightView * Vec4(center, 1.0f));
    // The light view sits at the world origin, so for a fixed sun direction and texel size the
    // snapping grid stays put in the world. Radius 32 at size 2048 gives 0.03125 m texels, and an
    // x of 1.02 snaps to 1.0.
    texelMetres = 2.0f * radius / float(size);
    c.x = std::floor(c.x / texelMetres) * texelMetres;
    c.y = std::floor(c.y / texelMetres) * texelMetres;
    // View-space z is negative ahead of the light, hence the minus signs. A c.z of -50 with radius
    // 32 gives near -62 and far 82; an orthographic projection accepts a negative near.
    const Mat4 projection =
        glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius - CASTER_REACH, -c.z + radius);
    const Mat4 viewProjection = projection * lightView;
    const Mat4 toUnit = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    matrix = toUnit * viewProjection;

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size, size);
    // With depth writes masked off, glClear would leave the old depths.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Both faces cast: thin props and open shapes shadow as they look.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    const Frustum frustum(viewProjection);
    GlProgram* current = nullptr;
    for (const DrawItem& item : scene.items) {
        if (!item.castShadows || item.material->transparent || !frustum.Intersects(item.bounds)) continue;
        GlProgram* program = programs.Shadow(item.boneOffset >= 0);
        if (!program) continue;
        if (program != current) {
            current = program;
            program->Use();
            program->Set("uViewProj", viewProjection);
        }
        // A skinned item uploads MAX_BONES matrices whatever its own count, so scene.bones must
        // hold that many from its offset on.
        if (item.boneOffset >= 0)
            program->SetArray("uBones", &scene.bones[size_t(item.boneOffset)], Mesh::MAX_BONES);
        else
            program->Set("uModel", item.model);
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, GLsizei(item.subMesh.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(item.subMesh.indexOffset) * sizeof(uint32_t)));
        ++stats.shadowCasters;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    return true;
}

} // namespace lurch::engine::render::detail
