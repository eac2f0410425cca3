#pragma once
// Registers the on-screen stick at rest, with its range and UI parts, as a receiver of
// pointer events.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class JoystickComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(JoystickComponentRegistrator)
public:
    // UI rectangles and images; typed as such once the UI module exists.
    engine::core::Ref<engine::core::Component> canvasScaler;
    float maxRange = 1.5f;
    engine::core::Ref<engine::core::Component> tapBackgroundRect;
    engine::core::Ref<engine::core::Component> tapBackgroundImg;
    engine::core::Ref<engine::core::Component> tapStickRect;
    engine::core::Ref<engine::core::Component> tapStickImg;

    void Awake() override;
};

} // namespace lurch::game::entities
