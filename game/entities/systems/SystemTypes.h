#pragma once
// What every system of this folder names: the world, its filters and the records.
#include "engine/ecs/Filter.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"
#include "game/entities/components/Components.h"

namespace lurch::game::entities::systems {

using engine::ecs::Exc;
using engine::ecs::Filter;
using engine::ecs::Inc;
using namespace ::Lurchway::Components;

} // namespace lurch::game::entities::systems
