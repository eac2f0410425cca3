#pragma once
// The world a component's runtime has, if any. Private to the module.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lurch::engine::physics::detail {

inline WorldImpl* WorldOf(const core::Component& component) {
    PhysicsWorld* world = PhysicsWorld::Of(&component.GetRuntime());
    return world ? &world->Impl() : nullptr;
}

} // namespace lurch::engine::physics::detail
