/*
 * Checks a ragdoll description against a skeleton and, if it holds up, turns it into scene objects
 * wired to one puppet. A bad description or layer is refused before the first object is made.
 * Bodies come first, then joints, behaviours, the model's root, the prop holder and the visible
 * body; collision exceptions wait until the batch has ended. The lists of objects, rigid bodies
 * and colliders share the description's indices, as do the puppet's muscles, so one index names
 * the same body in each.
 */
#include "engine/puppet/RagdollBuilder.h"

#include <cmath>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/animation/BoneSearch.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/HumanoidLook.h"
#include "engine/puppet/KinematicRoot.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PropHolder.h"
#include "engine/puppet/Puppet.h"

namespace lurch::engine::puppet {

using core::Format;

namespace {

// Infinity would pass the comparison alone, so it is tested for separately.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

physics::Collider& AddCollider(core::SceneObject& o, const RagdollBodyPlan& b) {
    switch (b.shape) {
    case RagdollShape::Box: {
        auto& c = o.AddComponent<physics::BoxCollider>();
        c.SetSize(b.size);
        c.SetCenter(b.center);
        return c;
    }
    case RagdollShape::Sphere: {
        auto& c = o.AddComponent<physics::SphereCollider>();
        c.SetRadius(b.size.x);
        c.SetCenter(b.center);
        return c;
    }
    // Leaves the switch for the code below, which also gives a shape value outside the enum a
    // capsule.
    case RagdollShape::Capsule: break;
    }
    auto& c = o.AddComponent<physics::CapsuleCollider>();
    c.SetRadius(b.size.x);
    c.SetHeight(b.size.y);
    c.SetDirection(b.axis);
    c.SetCenter(b.center);
    return c;
}

// Adds nothing for a joint kind of None, which Check allows only for the root.
void AddJoint(core::SceneObject& o, const RagdollBodyPlan& b, physics::Rigidbody& parent) {
    if (b.joint == RagdollJointKind::ConeTwist) {
        auto& j = o.AddComponent<physics::ConeTwistJoint>();
        j.SetAxis(b.jointAxis);
        j.SetSecondaryAxis(b.jointSecondary);
        j.SetSwingSpan1(b.limits.x);
        j.SetSwingSpan2(b.limits.y);
        j.SetTwistSpan(b.limits.z);
        j.SetConnectedBody(&parent);
    } else if (b.joint == RagdollJointKind::Hinge) {
        auto& j = o.AddComponent<physics::HingeJoint>();
        j.SetAxis(b.jointAxis);
        j.SetUseLimits(true);
        j.SetLimits({b.limits.x, b.limits.y});
        j.SetConnectedBody(&parent);
    }
}

} // namespace

// Returns at the first problem found. Build relies on what this proves: bone lookups that succeed,
// parent indices that are in range and names that Find can resolve.
std::string RagdollBuilder::Check(const animation::Skeleton& skeleton, const RagdollPlan& plan) {
    if (plan.bodies.empty()) return "the description has no bodies";
    std::set<std::string> names;
    for (size_t i = 0; i < plan.bodies.size(); ++i) {
        const RagdollBodyPlan& b = plan.bodies[i];
        const std::string where = Format("body {0} ({1})", i, b.name);
        if (b.name.empty()) return Format("body {0} has no name", i);
        // Names must be unique because ignored pairs and the prop holder refer to bodies by name,
        // and Find returns the first match.
        if (!names.insert(b.name).second) return where + " is named twice";
        if (skeleton.FindBone(b.bone) < 0) return Format("{0}: bone {1} is not in skeleton {2}", where, b.bone, skeleton.Name());
        if (i == 0 && b.parent != -1) return where + ": the first body is the root and has no parent";
        // Parents come first: body 3 may hang from 0, 1 or 2. This rules out cycles as well as bad
        // indices.
        if (i > 0 && (b.parent < 0 || b.parent >= int(i)))
            return Format("{0}: parent {1} is not a body listed before it", where, b.parent);
        if (i > 0 && b.joint == RagdollJointKind::None) return where + " has no joint to its parent";
        if (!Positive(b.mass)) return Format("{0}: mass {1} is not a positive number", where, b.mass);
        // Only the components the shape uses are tested: a sphere needs x, a capsule x and y, a
        // box all three.
        if (!Positive(b.size.x) || (b.shape != RagdollShape::Sphere && !Positive(b.size.y)) ||
            (b.shape == RagdollShape::Box && !Positive(b.size.z)))
            return where + ": its size must be positive";
        if (b.shape == RagdollShape::Capsule && (b.axis < 0 || b.axis > 2))
            return Format("{0}: capsule axis {1} is not 0, 1 or 2", where, b.axis);
    }
    for (const auto& [a, b] : plan.ignoredPairs)
        if (plan.Find(a) < 0 || plan.Find(b) < 0) return Format("ignored pair {0}, {1} names a body that is not described", a, b);
    if (!plan.propHolderBody.empty() && plan.Find(plan.propHolderBody) < 0)
        return "the prop holder's body " + plan.propHolderBody + " is not described";
    return {};
}

RagdollParts RagdollBuilder::Build(core::Transform& runner, core::Transform& model, const animation::Skeleton& skeleton,
                                   const RagdollPlan& plan, const RagdollBuildOptions& options) {
    if (std::string problem = Check(skeleton, plan); !problem.empty()) {
        core::Log::Error("RagdollBuilder for " + model.GetSceneObject().Path() + ": " + problem + "; no ragdoll is built");
        return {};
    }
    // The layer becomes a shift count in the masks below, and shifting a 32-bit value by a
    // negative count or by 32 or more is undefined.
    if (options.layer < 0 || options.layer > 31) {
        core::Log::Error(Format("RagdollBuilder for {0}: layer {1} is not 0..31; no ragdoll is built", model.GetSceneObject().Path(),
                                options.layer));
        return {};
    }
    core::Runtime& runtime = runner.GetRuntime();
    // Must precede the body loop, which looks the bones up under the model to fill the muscle
    // targets.
    skeleton.CreateBoneObjects(model);
    const std::vector<animation::BoneTransform> rest = skeleton.ToModelSpace(skeleton.RestPose());

    RagdollParts parts;
    // Components get their pointers and settings after they are added, so the batch has to stay
    // open until all of them are filled in.
    runtime.BeginBatch();
    core::SceneObject& ragdoll = runtime.CreateObject("Ragdoll", &runner);
    ragdoll.SetLayer(options.layer);
    parts.ragdoll = &ragdoll;
    Puppet& puppet = ragdoll.AddComponent<Puppet>();
    puppet.targetRoot = &model;
    puppet.logStateChanges = options.logStateChanges;
    parts.puppet = &puppet;

    std::vector<core::SceneObject*> objects;
    std::vector<physics::Rigidbody*> bodies;
    std::vector<physics::Collider*> colliders;
    for (size_t i = 0; i < plan.bodies.size(); ++i) {
        const RagdollBodyPlan& b = plan.bodies[i];
        const animation::BoneTransform& pose = rest[size_t(skeleton.FindBone(b.bone))];
        core::SceneObject& o = runtime.CreateObject(b.name, &ragdoll.GetTransform());
        o.SetLayer(options.layer);
        // The rest pose is relative to the model, so the model's own placement is applied on top.
        o.GetTransform().SetPositionAndRotation(model.TransformPoint(pose.position), model.Rotation() * pose.rotation);
        colliders.push_back(&AddCollider(o, b));
        auto& body = o.AddComponent<physics::Rigidbody>();
        body.SetMass(b.mass);
        auto& broadcaster = o.AddComponent<MuscleCollisionBroadcaster>();
        broadcaster.puppet = &puppet;
        // One muscle is pushed per body, so the body's index is also its muscle's index, and the
        // description's parent index serves the muscle unchanged.
        broadcaster.muscleIndex = int(i);
        Muscle m;
        m.name = b.name;
        m.rigidbody = &body;
        m.target = animation::BoneSearch::Find(model, b.bone);
        m.parent = b.parent;
        m.gains = b.gains;
        puppet.muscles.push_back(std::move(m));
        objects.push_back(&o);
        bodies.push_back(&body);
    }
    // Starts at 1 because the root's parent is -1, which would index far outside the list.
    for (size_t i = 1; i < plan.bodies.size(); ++i) AddJoint(*objects[i], plan.bodies[i], *bodies[size_t(plan.bodies[i].parent)]);

    auto& balance = ragdoll.AddComponent<BehaviourPuppet>();
    auto& fall = ragdoll.AddComponent<BehaviourFall>();
    fall.puppet = &puppet;
    // The fall behaviour starts switched off, with balance holding a pointer to it.
    fall.SetEnabled(false);
    balance.puppet = &puppet;
    balance.fall = &fall;
    // Clears the ragdoll's own bit so that its bodies do not count as hits on each other. With the
    // default options 0xFFFFFFFE becomes 0xFFFFFEFE.
    balance.collisionLayers = options.hitLayers & ~(1u << options.layer);
    balance.animator = model.GetSceneObject().GetComponent<animation::Animator>();
    balance.logStateChanges = options.logStateChanges;
    parts.fall = &fall;
    parts.balance = &balance;

    KinematicRoot* root = model.GetSceneObject().GetComponent<KinematicRoot>();
    // A root already on the model is reused, and only its puppet and collision mask are
    // overwritten here.
    if (!root) root = &model.GetSceneObject().AddComponent<KinematicRoot>();
    root->puppet = &puppet;
    root->collisionMask = options.groundLayers & ~(1u << options.layer);
    parts.root = root;

    if (!plan.propHolderBody.empty()) {
        core::Transform& carrier = objects[size_t(plan.Find(plan.propHolderBody))]->GetTransform();
        core::Transform* holder = options.hat ? &options.hat->GetTransform() : nullptr;
        if (holder && carrier.IsChildOf(*holder)) holder = nullptr; // a holder above the body cannot ride on it
        if (holder) {
            holder->SetParent(&carrier, false);
            holder->SetLocalRotation(core::IdentityQuat());
            parts.hat = options.hat;
        } else {
            holder = &runtime.CreateObject("hat", &carrier).GetTransform();
            parts.hat = &holder->GetSceneObject().AddComponent<PropHolder>();
        }
        // Applies to a given and a newly made holder alike, in the carrying body's frame.
        holder->SetLocalPosition(plan.propHolderPosition);
    }
    if (options.visuals || options.body) parts.look = HumanoidLook::Build(ragdoll, options.body);
    runtime.EndBatch();

    // After the batch: the colliders are in the world now.
    for (const auto& [a, b] : plan.ignoredPairs)
        physics::Physics::IgnoreCollision(*colliders[size_t(plan.Find(a))], *colliders[size_t(plan.Find(b))]);
    return parts;
}

} // namespace lurch::engine::puppet
