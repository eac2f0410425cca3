#pragma once
// Registers the on-screen stick at rest, with its range and UI parts, as a receiver of
// pointer events.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lurch::game::entities {

class JoystickComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(JoystickComponentRegistrator)
public:
    engine::core::Ref<engine::ui::RectTransform> canvasScaler; // the canvas
    float maxRange = 1.5f;
    engine::core::Ref<engine::ui::RectTransform> tapBackgroundRect;
    engine::core::Ref<engine::ui::Image> tapBackgroundImg;
    engine::core::Ref<engine::ui::RectTransform> tapStickRect;
    engine::core::Ref<engine::ui::Image> tapStickImg;

    void Awake() override;
};

} // namespace lurch::game::entities
