#pragma once
// One step of a system list. Init is where a system keeps the world and obtains its filters;
// Run is its per-frame work; Destroy, when the list is torn down, is optional.
#include <string_view>

namespace lurch::engine::ecs {

class World;

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void Init(World& world) = 0;
    virtual void Run() = 0;
    virtual void Destroy() {}
    // For listings; System<Self> derives it from the class name.
    virtual std::string_view Name() const = 0;
};

} // namespace lurch::engine::ecs
