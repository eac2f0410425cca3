#pragma once
// State behaviour types by name, so scene files can attach them to an animator's states.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/StateBehaviour.h"

namespace lurch::engine::animation {

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::shared_ptr<StateBehaviour>()>;

    static StateBehaviourRegistry& Global();

    template <class T> void Register(std::string name) {
        Add(std::move(name), [] { return std::make_shared<T>(); });
    }
    // A second registration of a name replaces the first.
    void Add(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    // Null for an unknown name.
    std::shared_ptr<StateBehaviour> Create(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<std::pair<std::string, Factory>> factories;
};

} // namespace lurch::engine::animation
