#pragma once
// Base for systems that names them after their class, without namespaces:
//
//     class PlayerRotateSystem final : public ecs::System<PlayerRotateSystem> { ... };
#include "engine/ecs/ISystem.h"
#include "engine/ecs/TypeName.h"

namespace lurch::engine::ecs {

template <class Self> class System : public ISystem {
public:
    std::string_view Name() const override { return TypeName<Self>(); }
};

} // namespace lurch::engine::ecs
