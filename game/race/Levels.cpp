/*
 * Publishes the panel pictures on waking and looks them up by number.
 */
#include "game/race/Levels.h"

#include "engine/ui/SpriteLibrary.h"

namespace lurch::game::race {

void Levels::Describe(engine::core::TypeBuilder<Levels>& t) { t.Field("panelSprites", &Levels::panelSprites); }

void Levels::Awake() { PANEL_SPRITES = panelSprites; }

engine::ui::SpritePtr Levels::PanelSprite(int sprite) {
    // Number 1 is index 0; while the list is empty every number gives null.
    if (sprite < 1 || sprite > int(PANEL_SPRITES.size())) return nullptr;
    return PANEL_SPRITES[size_t(sprite - 1)];
}

} // namespace lurch::game::race
