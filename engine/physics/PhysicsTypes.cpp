/*
 * Enters the body, collider and joint component types into the global type registry. The shared
 * base Collider is not registered here; MeshCollider names it as its base in its own Describe. A
 * further component type needs both its include and a Register line.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace lurch::engine::physics {

void RegisterPhysicsTypes() {
    auto& registry = core::TypeRegistry::Global();
    registry.Register<Rigidbody>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<MeshCollider>();
    registry.Register<FixedJoint>();
    registry.Register<HingeJoint>();
    registry.Register<ConeTwistJoint>();
    registry.Register<ConfigurableJoint>();
}

} // namespace lurch::engine::physics
