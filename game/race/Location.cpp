/*
 * Registers a street's fields for reflection and looks a street up by id or by scene number,
 * scanning the list in order.
 */
#include "game/race/Location.h"

namespace lurch::game::race {

void Describe(engine::core::TypeBuilder<Location>& type) {
    type.Field("name", &Location::name).Field("Id", &Location::Id).Field("buildIndex", &Location::buildIndex);
}

// The result points into the caller's list, so it must not be used after that list is changed or
// destroyed.
const Location* Location::FindLocationById(std::int32_t locationId, const std::vector<Location>& locations) {
    for (const Location& location : locations)
        if (location.Id == locationId) return &location;
    return nullptr;
}

const Location* Location::FindLocationByBuildIndex(std::int32_t buildIndex, const std::vector<Location>& locations) {
    for (const Location& location : locations)
        if (location.buildIndex == buildIndex) return &location;
    return nullptr;
}

} // namespace lurch::game::race
