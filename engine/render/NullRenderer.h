#pragma once
// The renderer of a headless run: no device, nothing drawn. It keeps the render settings, a
// screen size for the cameras' projections, and counts frames.
#include <cstdint>

#include "engine/render/Renderer.h"

namespace lurch::engine::render {

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(core::Runtime& runtime, int width = DEFAULT_SCREEN_WIDTH, int height = DEFAULT_SCREEN_HEIGHT);

    bool IsHeadless() const override { return true; }
    void ScreenSize(int& width, int& height) const override;
    // Sizes below 1 become 1.
    void SetScreenSize(int width, int height);
    [[nodiscard]] bool ReadPixels(Image& out, std::string& error, const RenderTexture* texture = nullptr) override;

    uint64_t FrameCount() const { return frames; }

protected:
    void Draw() override { ++frames; }

private:
    int screenWidth;
    int screenHeight;
    uint64_t frames = 0;
};

} // namespace lurch::engine::render
