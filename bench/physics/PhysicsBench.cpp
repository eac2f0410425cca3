// Step cost of ragdoll-sized groups (11 bodies, 10 cone-twist and hinge joints, on a floor)
// through the physics module, against the same bodies in a bare Bullet world. Each repetition
// builds a fresh scene, lets it fall for a second, then times 600 steps of 1/120 s; bodies never
// sleep, so every step costs the same work in both. Compare the medians.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/physics/RagdollLayout.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace lurch::engine;
using lurch::bench::Ragdoll;
using lurch::bench::RagdollPlace;
using lurch::bench::RagdollPart;
using core::Vec3;

constexpr double STEP = 1.0 / 120.0;
// At 120 steps a second this is one second of falling, and the timed part below is five.
constexpr int SETTLE_STEPS = 120;
constexpr int TIMED_STEPS = 600;
constexpr float ANGULAR_DRAG = 0.05f; // the Rigidbody default, given to the bare bodies too

// ---- through the module ---------------------------------------------------------------------

void BuildRagdoll(core::Runtime& runtime, const Vec3& place) {
    auto& parts = Ragdoll();
    std::vector<core::SceneObject*> objects;
    core::SceneObject& root = runtime.CreateObject("ragdoll");
    root.GetTransform().SetPosition(place);
    for (const RagdollPart& part : parts) {
        core::Transform* parent = part.parent < 0 ? &root.GetTransform() : &objects[size_t(part.parent)]->GetTransform();
        core::SceneObject& o = runtime.CreateObject(part.name, parent);
        o.GetTransform().SetPosition(place + part.position);
        if (part.shape == 0)
            o.AddComponent<physics::BoxCollider>().SetSize(part.size);
        else if (part.shape == 1)
            o.AddComponent<physics::SphereCollider>().SetRadius(part.size.x);
        else {
            auto& capsule = o.AddComponent<physics::CapsuleCollider>();
            capsule.SetRadius(part.size.x);
            capsule.SetHeight(part.size.y);
            // For a capsule size.z is an axis index: 0 lays the arms along X, 1 stands the legs
            // along Y.
            capsule.SetDirection(int(part.size.z));
        }
        auto& body = o.AddComponent<physics::Rigidbody>();
        body.SetMass(part.mass);
        // Keeps the bodies awake, as DISABLE_DEACTIVATION does on the bare side.
        body.SetSleepThreshold(0);
        if (part.parent >= 0) {
            physics::Joint* joint = nullptr;
            if (part.hinge) {
                auto& hinge = o.AddComponent<physics::HingeJoint>();
                hinge.SetUseLimits(true);
                hinge.SetLimits({part.limitA, part.limitB});
                joint = &hinge;
            } else {
                auto& cone = o.AddComponent<physics::ConeTwistJoint>();
                cone.SetSwingSpan1(part.limitA);
                cone.SetSwingSpan2(part.limitA);
                cone.SetTwistSpan(part.limitB);
                joint = &cone;
            }
            // The anchor is wanted relative to the part. The parts stand unrotated, so a
            // subtraction is enough: the chest's anchor at 1.1 and position at 1.3 give -0.2 on Y.
            joint->SetAnchor(part.anchor - part.position);
            joint->SetAxis(part.axis);
            joint->SetConnectedBody(objects[size_t(part.parent)]->GetComponent<physics::Rigidbody>());
        }
        objects.push_back(&o);
    }
}

void BM_ModuleStep(benchmark::State& state) {
    // Declared before the physics world, which holds on to it, so it is destroyed after it.
    core::Runtime runtime;
    physics::PhysicsWorld world(runtime);
    core::SceneObject& floor = runtime.CreateObject("floor");
    // Puts the top of the 1 m thick floor at y = 0, where the standing pose expects it.
    floor.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<physics::BoxCollider>().SetSize(Vec3(60, 1, 60));
    for (int g = 0; g < state.range(0); ++g) BuildRagdoll(runtime, RagdollPlace(g));
    for (int i = 0; i < SETTLE_STEPS; ++i) runtime.Frame(STEP);
    for (auto _ : state) runtime.Frame(STEP);
    state.counters["bodies"] = double(state.range(0) * lurch::bench::RAGDOLL_PARTS);
}

// ---- the same in bare Bullet ----------------------------------------------------------------

btVector3 Bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }

// The module's joint frame: X along the axis, Y the secondary axis (+Y) made perpendicular.
btTransform JointFrame(const Vec3& axisIn, const Vec3& at) {
    Vec3 x = glm::normalize(axisIn);
    // Removes from +Y its part along x; x.y is the dot product of the two.
    Vec3 y = Vec3(0, 1, 0) - x * x.y;
    // An axis along Y leaves nothing to normalize, so another reference is needed. For the axis
    // (0, 1, 0) it is +Z, giving y = (0, 0, 1) and z = (1, 0, 0).
    if (glm::length(y) < 1e-6f) {
        Vec3 other = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
        y = other - x * glm::dot(x, other);
    }
    y = glm::normalize(y);
    Vec3 z = glm::cross(x, y);
    // btMatrix3x3 takes its values row by row, so the three axes end up as columns.
    return btTransform(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z), Bt(at));
}

// Member order matters. The world uses the four objects declared before it, and destruction in
// reverse order frees joints before bodies and bodies before the shapes they point to.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::unique_ptr<btCollisionObject> floor;

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounding boxes of active objects only. The floor is put to sleep
        // below, so it costs nothing there.
        world.setForceUpdateAllAabbs(false);
        // Bullet takes half extents: this is the 60 x 1 x 60 floor of the module's scene.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(30, 0.5f, 30)));
        floor = std::make_unique<btCollisionObject>();
        floor->setCollisionShape(shapes.back().get());
        // Set before the floor is added, because Bullet computes its bounding box at that moment.
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(floor.get());
    }
    // The world is declared before the objects it points to and so outlives them; they have to be
    // taken out here. Constraints go first, since removing one touches its two bodies.
    ~BareWorld() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(floor.get());
    }

    void AddRagdoll(const Vec3& place) {
        auto& parts = Ragdoll();
        std::vector<btRigidBody*> own;
        for (const RagdollPart& part : parts) {
            btCollisionShape* shape = nullptr;
            // Turns the table's sizes into Bullet's: boxes are halved, and a capsule's height
            // loses its two round caps. The upper arm, 0.3 long with radius 0.05, becomes 0.2.
            if (part.shape == 0)
                shape = new btBoxShape(Bt(part.size * 0.5f));
            else if (part.shape == 1)
                shape = new btSphereShape(part.size.x);
            else if (part.size.z == 0)
                shape = new btCapsuleShapeX(part.size.x, part.size.y - 2 * part.size.x);
            else
                shape = new btCapsuleShape(part.size.x, part.size.y - 2 * part.size.x);
            shapes.emplace_back(shape);
            btVector3 inertia;
            shape->calculateLocalInertia(part.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(part.mass, nullptr, shape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            // Without a motion state the body starts at the identity transform, so the pose is set
            // directly, and the interpolation transform with it.
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(place + part.position)));
            body->setInterpolationWorldTransform(body->getWorldTransform());
            // Bullet multiplies the angular velocity by (1 - damping) to the power of the step
            // time. This value, about 0.0488, makes that exp(-0.05 * dt), an exponential decay at
            // the drag rate.
            body->setDamping(0, 1 - std::exp(-ANGULAR_DRAG));
            body->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            own.push_back(body.get());
            bodies.push_back(std::move(body));
            // The root has no joint, but it must already be in own, where its children look it up.
            if (part.parent < 0) continue;
            btRigidBody& child = *own.back();
            btRigidBody& parent = *own[size_t(part.parent)];
            // One joint frame in world space, then expressed in each body's space, so both sides
            // agree in the starting pose. For the chest the anchor is 0.2 below its own center and
            // 0.1 above the pelvis's.
            btTransform joint = JointFrame(part.axis, place + part.anchor);
            btTransform inChild = child.getWorldTransform().inverse() * joint;
            btTransform inParent = parent.getWorldTransform().inverse() * joint;
            if (part.hinge) {
                // Bullet hinges turn about the Z of their frame, while JointFrame puts the axis on
                // X. A quarter turn about Y brings Z onto it.
                btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
                auto* hinge = new btHingeConstraint(child, parent, inChild * toZ, inParent * toZ, false);
                // The angle's sign is reversed, so the bounds also swap to keep low below high: 0
                // to 140 degrees becomes -140 to 0. Bullet treats low above high as no limit.
                hinge->setLimit(-part.limitB * SIMD_RADS_PER_DEG, -part.limitA * SIMD_RADS_PER_DEG, 0.9f, 0.3f, 1.0f);
                joints.emplace_back(hinge);
            } else {
                auto* cone = new btConeTwistConstraint(child, parent, inChild, inParent);
                cone->setLimit(part.limitA * SIMD_RADS_PER_DEG, part.limitA * SIMD_RADS_PER_DEG,
                               part.limitB * SIMD_RADS_PER_DEG, 1.0f, 0.3f, 1.0f);
                joints.emplace_back(cone);
            }
            // The true turns off collision between the two joined bodies, which may overlap at the
            // joint.
            world.addConstraint(joints.back().get(), true);
        }
    }
};

void BM_RawBulletStep(benchmark::State& state) {
    BareWorld bare;
    for (int g = 0; g < state.range(0); ++g) bare.AddRagdoll(RagdollPlace(g));
    // Zero substeps makes Bullet advance by exactly the time given, one step a call, with no
    // accumulator.
    for (int i = 0; i < SETTLE_STEPS; ++i) bare.world.stepSimulation(btScalar(STEP), 0, btScalar(STEP));
    for (auto _ : state) bare.world.stepSimulation(btScalar(STEP), 0, btScalar(STEP));
    state.counters["bodies"] = double(state.range(0) * lurch::bench::RAGDOLL_PARTS);
}

// The fixed iteration count has every repetition time the same stretch of the fall. The arguments
// are ragdoll counts: 11, 99 and 330 bodies.
BENCHMARK(BM_ModuleStep)->Arg(1)->Arg(9)->Arg(30)->Iterations(TIMED_STEPS)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletStep)->Arg(1)->Arg(9)->Arg(30)->Iterations(TIMED_STEPS)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
