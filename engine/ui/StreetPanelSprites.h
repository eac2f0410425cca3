#pragma once
// Small pictures of a street for the level buttons, drawn in code: fifteen rounded tiles
// "panel:street_1" .. "panel:street_15" in three skies of five (1-5 late afternoon, 6-10 dusk,
// 11-15 night with lit windows); within a sky the skyline and the colours of the houses change.
#include <vector>

#include "engine/ui/Sprite.h"

namespace lurch::engine::ui {

class StreetPanelSprites {
public:
    static constexpr int COUNT = 15;
    static constexpr int SIZE = 160;
    static std::vector<SpritePtr> DrawAll();
};

} // namespace lurch::engine::ui
