#pragma once
// Records a UI text element the HUD systems write to.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class UITextComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(UITextComponentRegistrator)
public:
    // A UI text element; typed as such once the UI module exists.
    engine::core::Ref<engine::core::Component> textMesh;

    void Awake() override;
};

} // namespace lurch::game::entities
