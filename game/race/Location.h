#pragma once
// One street of the game: its id, which levels name as their Location, and the number of its
// scene in the scene list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace lurch::game::race {

struct Location {
    std::string name; // for people reading the scene
    std::int32_t Id = 0;
    std::int32_t buildIndex = 0;

    // The first location of the list with this id / scene number, or null.
    static const Location* FindLocationById(std::int32_t locationId, const std::vector<Location>& locations);
    static const Location* FindLocationByBuildIndex(std::int32_t buildIndex, const std::vector<Location>& locations);
};

void Describe(engine::core::TypeBuilder<Location>& type);

} // namespace lurch::game::race
