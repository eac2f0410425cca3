#pragma once
// A framebuffer to draw into: an RGBA8 colour texture (or a multisampled colour buffer, which
// must be resolved into a texture to be read), with a depth buffer if asked for.
#include <memory>
#include <string>
#include <vector>

namespace lurch::engine::render::detail {

struct GlTarget {
    unsigned fbo = 0;
    unsigned colorTexture = 0; // single-sampled targets
    unsigned colorBuffer = 0;  // multisampled targets
    unsigned depthBuffer = 0;
    int width = 0;
    int height = 0;
    int samples = 1;
    bool depth = false;

    GlTarget() = default;
    ~GlTarget() { Release(); }
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    [[nodiscard]] bool Create(int w, int h, int sampleCount, bool withDepth, std::string& error);
    void Release();
    bool Matches(int w, int h, int sampleCount, bool withDepth) const {
        return fbo && width == w && height == h && samples == sampleCount && depth == withDepth;
    }
};

// Scratch targets for one frame's cameras and passes, kept while they are used.
class TargetPool {
public:
    // A target nobody holds this frame; null (and logged) when the driver refuses one.
    GlTarget* Acquire(int width, int height, int samples, bool depth);
    void Release(GlTarget* target);
    // Frees targets no frame has used for a while.
    void EndFrame();
    void Clear() { entries.clear(); }

private:
    struct Entry {
        std::unique_ptr<GlTarget> target;
        bool inUse = false;
        int idleFrames = 0;
    };
    std::vector<Entry> entries;
};

} // namespace lurch::engine::render::detail
