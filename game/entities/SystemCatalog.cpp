/*
 * Keeps one table of system factories by name for the whole process and fills the two system lists
 * from it. Register accepts a name only if an order array holds it. The Append methods walk those
 * arrays, not the table, so the run order is independent of the order of registration.
 */
#include "game/entities/SystemCatalog.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "game/entities/Entities.h"
#include "game/entities/SystemOrder.h"

namespace lurch::game::entities {
namespace {

using engine::core::Log;

// A programming error: carrying on would leave a system silently out of its list.
[[noreturn]] void Refuse(const std::string& message) {
    Log::Error(message);
    std::abort();
}

std::map<std::string, SystemCatalog::Factory, std::less<>>& Factories() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    // std::less<> lets find and contains take a string_view without making a string.
    static std::map<std::string, SystemCatalog::Factory, std::less<>> factories;
    return factories;
}

template <std::size_t N> bool Contains(const std::array<std::string_view, N>& order, std::string_view name) {
    return std::find(order.begin(), order.end(), name) != order.end();
}

template <std::size_t N> void Append(const std::array<std::string_view, N>& order, engine::ecs::SystemList& list) {
    for (std::string_view name : order) {
        auto found = Factories().find(name);
        // A name in the order with no factory is skipped without a message, so a list can be
        // filled from a partial set of systems.
        if (found != Factories().end()) list.Add(found->second());
    }
}

} // namespace

void SystemCatalog::Register(std::string_view name, Factory factory) {
    if (!Contains(UPDATE_SYSTEMS_ORDER, name) && !Contains(LATE_UPDATE_SYSTEMS_ORDER, name)) {
        Refuse("System " + std::string(name) + " has no place in the run order of game/entities/SystemOrder.h");
    }
    // Append calls each stored factory unchecked, so a null one has to be stopped here.
    if (!factory) Refuse("System " + std::string(name) + " is registered without a factory");
    auto [at, added] = Factories().try_emplace(std::string(name), factory);
    if (!added) {
        // try_emplace leaves an existing entry as it was. Repeating the same name and factory is
        // accepted and changes nothing; a different factory under that name aborts.
        if (at->second != factory) Refuse("Two different systems are registered as " + std::string(name));
        return;
    }
    if (!Entities::worldIsNull())
        Log::Warning("System " + std::string(name) +
                     " was registered after the entity world was built; it runs only in a world built later");
}

bool SystemCatalog::IsRegistered(std::string_view name) { return Factories().contains(name); }

void SystemCatalog::AppendUpdateSystems(engine::ecs::SystemList& list) { Append(UPDATE_SYSTEMS_ORDER, list); }

void SystemCatalog::AppendLateUpdateSystems(engine::ecs::SystemList& list) { Append(LATE_UPDATE_SYSTEMS_ORDER, list); }

// Empties the table of factories; lists filled earlier are not touched.
void SystemCatalog::Reset() { Factories().clear(); }

} // namespace lurch::game::entities
