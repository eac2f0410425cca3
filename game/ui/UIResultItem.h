#pragma once
// One row of the result table: the place icon (red on the player's row, green on the others),
// the place number or "?", and the runner's name.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

namespace lurch::game::ui {

class UIResultItem final : public engine::core::Component {
    LURCH_TYPE(UIResultItem)
public:
    engine::ui::SpritePtr greenIcon;
    engine::ui::SpritePtr redIcon;
    engine::core::Ref<engine::ui::Image> placeImage;
    engine::core::Ref<engine::ui::Text> placeNumberText;
    engine::core::Ref<engine::ui::Text> playerNameText;
};

} // namespace lurch::game::ui
