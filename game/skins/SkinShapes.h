#pragma once
// The shapes and colours of the nine skins, on the humanoid look's parts and palette slots:
// what makes each one readable at a distance (a belly, a coat, a costume, a beard...).
#include <vector>

#include "engine/puppet/HumanoidLook.h"

namespace lurch::game::skins::shapes {

using Parts = std::vector<engine::puppet::LookPart>;
using Palette = std::vector<engine::puppet::LookSwatch>;

Parts Everyman();
Palette EverymanColours();
Parts Greatcoat();
Palette GreatcoatColours();
Parts Lederhosen();
Palette LederhosenColours();
Parts Santa();
Palette SantaColours();
Parts Cowboy();
Palette CowboyColours();
Parts Suit();
Palette SuitColours();
Parts Overalls();
Palette OverallsColours();
Parts Bear();
Palette BearColours();
Parts HotDog();
Palette HotDogColours();

} // namespace lurch::game::skins::shapes
