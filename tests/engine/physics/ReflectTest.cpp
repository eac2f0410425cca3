/*
 * Checks that physics components can be created and configured through strings alone, the way a
 * scene file does it. One test looks type names up in the global registry and builds an instance
 * of each. The other writes members through core::Reflect, reads them back through the typed
 * accessors, and steps the world to see that the values act on the simulation.
 */
#include "engine/core/Reflect.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lurch::engine::physics::testing {
namespace {

using ReflectTest = PhysicsFixture;
using core::Value;

TEST_F(ReflectTest, SceneFilesCreateThePhysicsComponentsByName) {
    RegisterPhysicsTypes();
    for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "FixedJoint",
                             "HingeJoint", "ConeTwistJoint", "ConfigurableJoint"}) {
        const core::TypeInfo* type = core::TypeRegistry::Global().Find(name);
        // Stops here on a missing type, because the next line dereferences the pointer.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_NE(type->CreateComponent(), nullptr) << name;
    }
}

TEST_F(ReflectTest, FieldsSetByNameReachTheSimulation) {
    SceneObject& o = Object("crate", Vec3(0, 5, 0));
    auto& box = o.AddComponent<BoxCollider>();
    auto& body = o.AddComponent<Rigidbody>();
    // The list mixes ints and a double. 0.5 is exact in binary, so the exact comparison with 0.5f
    // below holds after narrowing.
    ASSERT_TRUE(core::Reflect::SetMember(box, "size", Value::List({2, 0.5, 1})));
    ASSERT_TRUE(core::Reflect::SetMember(box, "center", Value::List({0, 0.25, 0})));
    ASSERT_TRUE(core::Reflect::SetMember(body, "mass", 4));
    ASSERT_TRUE(core::Reflect::SetMember(body, "useGravity", false));
    // Enums travel as plain ints. FreezeRotation includes the Y flag, which is what the HasFlag
    // check relies on.
    ASSERT_TRUE(core::Reflect::SetMember(body, "constraints", int(RigidbodyConstraints::FreezeRotation)));
    EXPECT_EQ(box.Size(), Vec3(2, 0.5f, 1));
    EXPECT_EQ(body.Mass(), 4);
    EXPECT_TRUE(HasFlag(body.Constraints(), RigidbodyConstraints::FreezeRotationY));
    Step(30);
    EXPECT_EQ(Position(o).y, 5) << "no gravity";
    EXPECT_FALSE(core::Reflect::SetMember(body, "weight", 3)) << "an unknown name is an error";

    SceneObject& door = Object("door", Vec3(0));
    auto& hinge = door.AddComponent<HingeJoint>();
    ASSERT_TRUE(core::Reflect::SetMember(hinge, "limits", Value::Map({{"min", -20}, {"max", 75}})));
    ASSERT_TRUE(core::Reflect::SetMember(hinge, "useLimits", true));
    EXPECT_EQ(hinge.Limits().max, 75);
    auto& grab = door.AddComponent<ConfigurableJoint>();
    // Members are named by axis but read back by index: Y is 1 here, and Z is 2 for the drive
    // below.
    ASSERT_TRUE(core::Reflect::SetMember(grab, "angularYMotion", int(ConfigurableJointMotion::Limited)));
    ASSERT_TRUE(core::Reflect::SetMember(grab, "zDrive", Value::Map({{"positionSpring", 300}, {"positionDamper", 20}})));
    EXPECT_EQ(grab.AngularMotion(1), ConfigurableJointMotion::Limited);
    EXPECT_EQ(grab.LinearDrive(2).positionSpring, 300);
}

} // namespace
} // namespace lurch::engine::physics::testing
