#pragma once
// How much a frame may cost: shadow map size and filter, multisampling, and the scale of the
// 3D picture against the screen (the UI always draws at full size). The settings panel picks a
// named preset; the renderer applies a change before its next frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lurch::engine::render {

struct RenderQuality {
    static constexpr int MIN_SHADOW_MAP_SIZE = 256;
    static constexpr int MAX_SHADOW_MAP_SIZE = 8192;
    static constexpr float MIN_RENDER_SCALE = 0.25f;

    int shadowMapSize = 2048;
    bool softShadows = true; // filtered shadow edges; off: one tap
    int msaaSamples = 4;     // 1 turns multisampling off
    float renderScale = 1;   // (0, 1]: the cameras draw at this fraction of the screen's size

    bool operator==(const RenderQuality&) const = default;

    // Every field brought into its range (a scale that is not a number counts as 1).
    RenderQuality Clamped() const;

    // "low", "medium", "high"; nullopt for any other name.
    static std::optional<RenderQuality> Preset(std::string_view name);
    static const std::vector<std::string>& PresetNames();
    // Keeps 60 frames a second at 1280x720 on a many-core software renderer.
    static constexpr const char* DEFAULT_PRESET = "medium";
};

} // namespace lurch::engine::render
