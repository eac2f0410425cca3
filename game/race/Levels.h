#pragma once
// The panel pictures of the level buttons, published class-wide when the root scene wakes.
// A level's Sprite is a 1-based number into them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Sprite.h"

namespace lurch::game::race {

class Levels final : public engine::core::Component {
    LURCH_TYPE(Levels)
public:
    std::vector<engine::ui::SpritePtr> panelSprites;
    // The pictures of the root scene that woke last (the sprites are shared, not copied).
    static inline std::vector<engine::ui::SpritePtr> PANEL_SPRITES;

    // The picture of a level's Sprite number; null for 0 or a number past the end.
    static engine::ui::SpritePtr PanelSprite(int sprite);

    void Awake() override;
};

} // namespace lurch::game::race
