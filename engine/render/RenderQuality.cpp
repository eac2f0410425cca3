#include "engine/render/RenderQuality.h"

namespace lurch::engine::render {

std::optional<RenderQuality> RenderQuality::Preset(std::string_view name) {
    if (name == "low")
        return RenderQuality{1024, false, 1, 0.6f};
    if (name == "medium")
        return RenderQuality{1024, true, 2, 0.85f};
    if (name == "high")
        return RenderQuality{};
    return std::nullopt;
}

const std::vector<std::string>& RenderQuality::PresetNames() {
    static const std::vector<std::string> names{"low", "medium", "high"};
    return names;
}

} // namespace lurch::engine::render
