/*
 * Keeps named factories in a vector that lookups scan from the front, comparing names exactly.
 * Global hands out one process-wide instance, built on first call, and Create runs the stored
 * factory afresh each time.
 */
#include "engine/animation/StateBehaviourRegistry.h"

namespace lurch::engine::animation {

StateBehaviourRegistry& StateBehaviourRegistry::Global() {
    static StateBehaviourRegistry registry;
    return registry;
}

void StateBehaviourRegistry::Add(std::string name, Factory factory) {
    for (auto& [n, f] : factories)
        if (n == name) {
            // The entry keeps its place, so replacing a factory leaves the order of Names as it
            // was.
            f = std::move(factory);
            return;
        }
    factories.emplace_back(std::move(name), std::move(factory));
}

bool StateBehaviourRegistry::Has(std::string_view name) const {
    for (auto& entry : factories)
        if (entry.first == name) return true;
    return false;
}

std::shared_ptr<StateBehaviour> StateBehaviourRegistry::Create(std::string_view name) const {
    for (auto& [n, f] : factories)
        if (n == name) return f();
    return nullptr;
}

std::vector<std::string> StateBehaviourRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& entry : factories) names.push_back(entry.first);
    return names;
}

} // namespace lurch::engine::animation
