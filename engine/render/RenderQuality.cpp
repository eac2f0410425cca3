#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::render {

RenderQuality RenderQuality::Clamped() const {
    RenderQuality q = *this;
    q.shadowMapSize = std::clamp(q.shadowMapSize, MIN_SHADOW_MAP_SIZE, MAX_SHADOW_MAP_SIZE);
    q.msaaSamples = std::max(q.msaaSamples, 1);
    q.renderScale = std::isfinite(q.renderScale) ? std::clamp(q.renderScale, MIN_RENDER_SCALE, 1.0f) : 1.0f;
    return q;
}

std::optional<RenderQuality> RenderQuality::Preset(std::string_view name) {
    // On a software renderer multisampling costs most, then the number of pixels shaded, then
    // the shadow filter's lookups; the map's size costs little, but a small map blurs its edges
    // for free, which the one-tap filter of "low" needs.
    if (name == "low")
        return RenderQuality{512, false, 1, 0.5f};
    if (name == "medium")
        return RenderQuality{1024, true, 1, 0.75f};
    if (name == "high")
        return RenderQuality{};
    return std::nullopt;
}

const std::vector<std::string>& RenderQuality::PresetNames() {
    static const std::vector<std::string> names{"low", "medium", "high"};
    return names;
}

} // namespace lurch::engine::render
