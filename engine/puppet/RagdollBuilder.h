#pragma once
// Builds an active ragdoll for an animated model from a rig description: under `runner` an
// object "Ragdoll" holding one body object per description entry (collider, Rigidbody, joint
// to its parent, contact broadcaster), the Puppet that drives them, the balance and fall
// behaviours, the prop holder; on the model a KinematicRoot. The bodies are placed on the
// skeleton's rest pose (the pose the joint limits are centred on) and the model's bones are
// created from the skeleton where they are missing. Everything wakes together once complete.
#include "engine/animation/Skeleton.h"
#include "engine/core/Transform.h"
#include "engine/puppet/RagdollBuildOptions.h"
#include "engine/puppet/RagdollParts.h"
#include "engine/puppet/RagdollPlan.h"

namespace lurch::engine::puppet {

class RagdollBuilder {
public:
    // Empty parts, with the reason in the log, when the description names a bone the skeleton
    // lacks or is malformed; nothing is left behind then.
    static RagdollParts Build(core::Transform& runner, core::Transform& model, const animation::Skeleton& skeleton,
                              const RagdollPlan& plan, const RagdollBuildOptions& options = {});
    // What is wrong with a description for that skeleton; empty when it can be built.
    static std::string Check(const animation::Skeleton& skeleton, const RagdollPlan& plan);
};

} // namespace lurch::engine::puppet
