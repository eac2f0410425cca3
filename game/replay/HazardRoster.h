#pragma once
// The street objects that can knock a runner back or out, as their colliders announce
// themselves when they wake. Class-wide, because the street outlives the root scene and its
// recorder; an entry whose object has gone reads empty and is dropped at the next addition.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace lurch::game::replay {

class HazardRoster {
public:
    // Once per transform, however many hazard colliders it carries.
    static void Add(engine::core::Transform& body);
    static const std::vector<engine::core::Ref<engine::core::Transform>>& Entries();
    // Grows with every addition, so a reader sees newcomers without walking the list.
    static std::uint64_t Version();
};

} // namespace lurch::game::replay
