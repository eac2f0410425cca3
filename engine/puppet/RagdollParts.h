#pragma once
#include "engine/core/SceneObject.h"

namespace lurch::engine::render {
class SkinnedMeshRenderer;
}

namespace lurch::engine::puppet {

class Puppet;
class BehaviourPuppet;
class BehaviourFall;
class KinematicRoot;
class PropHolder;

// What RagdollBuilder made. Pointers are for the caller's immediate use, not to keep.
struct RagdollParts {
    core::SceneObject* ragdoll = nullptr; // holds the bodies, the puppet and its behaviours
    Puppet* puppet = nullptr;
    BehaviourPuppet* balance = nullptr;
    BehaviourFall* fall = nullptr;
    KinematicRoot* root = nullptr;
    PropHolder* hat = nullptr;
    render::SkinnedMeshRenderer* look = nullptr; // null without visuals and without a given body

    explicit operator bool() const { return puppet != nullptr; }
};

} // namespace lurch::engine::puppet
