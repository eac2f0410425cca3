#pragma once
// Records a UI rectangle the HUD systems move and scale.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace lurch::game::entities {

class RectTransformComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(RectTransformComponentRegistrator)
public:
    engine::core::Ref<engine::ui::RectTransform> rectTransform;

    void Awake() override;
};

} // namespace lurch::game::entities
