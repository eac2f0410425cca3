#pragma once
// The sun's shadow map, fitted to one camera: a sphere around the camera's view out to the
// shadow distance, seen from the sun, snapped to whole texels so shadows do not crawl as the
// camera moves.
#include <string>

#include "engine/core/Math.h"

namespace lurch::engine::render {
class Camera;
class Light;
struct RenderStats;
} // namespace lurch::engine::render

namespace lurch::engine::render::detail {

struct FrameScene;
class Programs;

class ShadowMap {
public:
    // Metres behind the fitted sphere (towards the sun) whose casters still reach into it.
    static constexpr float CASTER_REACH = 80;

    ShadowMap() = default;
    ~ShadowMap() { Release(); }
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Draws the casters; false when no map could be made (then nothing is shadowed).
    bool Render(const FrameScene& scene, const Camera& camera, const Light& sun, float distance, int size,
                Programs& programs, RenderStats& stats);
    void Release();

    unsigned Texture() const { return texture; }
    int Size() const { return size; }
    // World position to shadow-map coordinates and depth, all 0..1.
    const core::Mat4& Matrix() const { return matrix; }
    float TexelUv() const { return 1.0f / float(size > 0 ? size : 1); }
    float TexelMetres() const { return texelMetres; }

private:
    bool Ensure(int wanted);

    unsigned texture = 0;
    unsigned fbo = 0;
    int size = 0;
    core::Mat4 matrix{1.0f};
    float texelMetres = 0;
};

} // namespace lurch::engine::render::detail
