#pragma once
// Registers the "wasted" label with its shown and hidden looks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class WastedLabelComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(WastedLabelComponentRegistrator)
public:
    bool show = false;
    float interpolate = 0;
    engine::core::Vec3 showScale{0.0f};
    engine::core::Color showColor;
    engine::core::Vec3 hideScale{0.0f};
    engine::core::Color hideColor;

    void Awake() override;
};

} // namespace lurch::game::entities
