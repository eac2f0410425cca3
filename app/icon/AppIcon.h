#pragma once
// The program's icon for desktops and launchers, drawn in code like every other picture of the
// game: the runner's face under a crooked cap, with a mug of beer, on a late-afternoon tile.
#include "engine/render/Image.h"

namespace lurch::app::icon {

// A square icon `size` pixels wide (at least 16), drawn at that size so small icons stay sharp.
engine::render::Image DrawAppIcon(int size);

} // namespace lurch::app::icon
