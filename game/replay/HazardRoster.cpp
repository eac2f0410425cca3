/*
 * Keeps one shared list of hazard transforms and a counter that rises with each body added.
 * Dropping dead entries leaves the counter unchanged, so readers must still test each reference.
 */
#include "game/replay/HazardRoster.h"

#include <algorithm>

namespace lurch::game::replay {

using engine::core::Ref;
using engine::core::Transform;

namespace {

struct Roster {
    std::vector<Ref<Transform>> entries;
    std::uint64_t version = 0;
};

Roster& Current() {
    static Roster roster;
    return roster;
}

} // namespace

void HazardRoster::Add(Transform& body) {
    Roster& roster = Current();
    // Purging at each addition keeps bodies of departed streets from piling up.
    std::erase_if(roster.entries, [](const Ref<Transform>& entry) { return !entry; });
    if (std::find(roster.entries.begin(), roster.entries.end(), &body) != roster.entries.end()) return;
    roster.entries.emplace_back(&body);
    ++roster.version;
}

const std::vector<Ref<Transform>>& HazardRoster::Entries() { return Current().entries; }

std::uint64_t HazardRoster::Version() { return Current().version; }

} // namespace lurch::game::replay
