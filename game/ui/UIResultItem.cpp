/*
 * Exposes the row's sprites, image and texts by name; the row has no logic, so its contents are
 * set from outside.
 */
#include "game/ui/UIResultItem.h"

namespace lurch::game::ui {

void UIResultItem::Describe(engine::core::TypeBuilder<UIResultItem>& type) {
    type.Field("greenIcon", &UIResultItem::greenIcon)
        .Field("redIcon", &UIResultItem::redIcon)
        .Field("placeImage", &UIResultItem::placeImage)
        .Field("placeNumberText", &UIResultItem::placeNumberText)
        .Field("playerNameText", &UIResultItem::playerNameText);
}

} // namespace lurch::game::ui
