/*
 * Makes the separate value lists that RegisterRandomAnimatorProperty puts in a record, so changing
 * one list leaves the other and the scene's values alone.
 */
#include "game/entities/RandomAnimatorPropertyRegistration.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace lurch::game::entities {

std::vector<int> CopyWithCapacity(const std::vector<int>& values, int capacity,
                                  const engine::core::Component& registrator) {
    if (capacity < 0) {
        engine::core::Log::Error(std::string(registrator.TypeName()) + " on " + registrator.GetSceneObject().Path() +
                                 ": listCapacity " + std::to_string(capacity) + " is negative; using the list's size");
        // Has to happen before the conversion to size_t, where -1 would become a huge size and
        // make reserve throw.
        capacity = 0;
    }
    std::vector<int> copy;
    // Three values with capacity 8 reserve room for 8; with capacity 2 they still get room for 3.
    copy.reserve(std::max(values.size(), std::size_t(capacity)));
    copy.assign(values.begin(), values.end());
    return copy;
}

} // namespace lurch::game::entities
