#pragma once
// Records a UI rectangle the HUD systems move and scale.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class RectTransformComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(RectTransformComponentRegistrator)
public:
    // A UI rectangle; typed as such once the UI module exists.
    engine::core::Ref<engine::core::Component> rectTransform;

    void Awake() override;
};

} // namespace lurch::game::entities
