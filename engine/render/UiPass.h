#pragma once
// Draws the canvas's triangles over the finished 3D picture: screen pixels from the top left,
// straight alpha, one texture and clip rectangle per command. CPU images upload when their
// version changes; `externalTexture` names a render texture or texture by its Id() and is
// sampled with v = 0 at the top, like the CPU images.
#include <memory>

namespace lurch::engine::ui {
struct DrawList;
}

namespace lurch::engine::render {

struct RenderStats;

namespace detail {
class GpuCache;
class LogOnce;
class Programs;
} // namespace detail

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Into the bound framebuffer of targetWidth x targetHeight pixels; the list's screen size
    // is stretched over it.
    void Draw(const ui::DrawList& list, int targetWidth, int targetHeight, detail::Programs& programs,
              detail::GpuCache& cache, detail::LogOnce& errors, RenderStats& stats);

private:
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
};

} // namespace lurch::engine::render
