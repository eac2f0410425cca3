#pragma once
// Gives the runner on this object its humanoid ragdoll when it wakes (RagdollBuilder with
// HumanoidRig): scene files name the animated model and get bodies, puppet, behaviours, hat
// holder and the visible body below this object. `built` is set afterwards, so a copy of a
// built runner (which copies the ragdoll too) does not build a second one.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/puppet/RagdollBuildOptions.h"
#include "engine/puppet/RagdollParts.h"

namespace lurch::engine::render {
class SkinnedMeshRenderer;
}

namespace lurch::engine::puppet {

class PropHolder;

class RagdollRig final : public core::Component {
    LURCH_TYPE(RagdollRig)
public:
    // The animated character (with its Animator, whose avatar the ragdoll is fitted to; the
    // humanoid skeleton when it has none).
    core::Ref<core::Transform> model;
    int layer = RagdollBuildOptions{}.layer;
    uint32_t hitLayers = RagdollBuildOptions{}.hitLayers;
    uint32_t groundLayers = RagdollBuildOptions{}.groundLayers;
    bool visuals = true;
    // Optional parts the scene makes so that it can name them: the visible body (bound to
    // the bodies) and the hat holder (moved onto the head). Left empty, the rig makes its own.
    core::Ref<render::SkinnedMeshRenderer> body;
    core::Ref<PropHolder> hat;
    bool logStateChanges = false;
    bool built = false;
    // Scene listeners of the balance behaviour it builds (which does not exist yet when a
    // scene's references are read): handed to it as it is made.
    core::Event<> onLoseBalance;
    core::Event<> onRegainBalance;

    void Awake() override;
    // What the rig made (looked up below this object after a copy).
    RagdollParts Parts() const;

private:
    RagdollParts parts;
};

} // namespace lurch::engine::puppet
