#pragma once
// The sprites the game's screens use, drawn here in code (VectorPainter) so no binary art
// ships. Icons are full-colour with a dark outline so they read on any background; "ui:"
// sprites are white so an Image's colour tints them, and the rounded ones are 9-sliced.
//
//   icon:bottle icon:bottle_empty icon:coin icon:lock icon:face
//   icon:medal_1 icon:medal_2 icon:medal_3 icon:place_green icon:place_red
//   icon:play icon:next icon:restart icon:home icon:hand icon:beer icon:cloud_beer (256 px)
//   panel:street_1 .. panel:street_15 (StreetPanelSprites)
//   ui:stick_base ui:stick_knob ui:circle
//   ui:button ui:button_pressed ui:panel ui:pill   (9-sliced)
#include <vector>

#include "engine/ui/Sprite.h"

namespace lurch::engine::ui {

class BuiltinSprites {
public:
    static std::vector<SpritePtr> DrawAll();
};

} // namespace lurch::engine::ui
