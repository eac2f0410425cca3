#pragma once
// Records a UI text element the HUD systems write to.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

namespace lurch::game::entities {

class UITextComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(UITextComponentRegistrator)
public:
    engine::core::Ref<engine::ui::Text> textMesh;

    void Awake() override;
};

} // namespace lurch::game::entities
