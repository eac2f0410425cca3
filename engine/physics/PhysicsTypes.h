#pragma once
// Makes the physics components known to scene files by name.
namespace lurch::engine::physics {

void RegisterPhysicsTypes();

} // namespace lurch::engine::physics
