#pragma once
// A street like the game's: road with lane lines and a crossing, raised pavements with kerbs,
// pastel facades with window grids, doors and awnings, lamp posts, trees, parked cars and a
// runner, under a late-afternoon sky with fog and a warm sun. Some 450 primitives.
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace lurch::bench {

struct StreetScene {
    engine::render::Camera* camera = nullptr;
    int primitives = 0;
};

// `merged`: the static street is combined into one mesh per material, as a layout would.
StreetScene BuildStreet(engine::core::Runtime& runtime, bool merged);

} // namespace lurch::bench
