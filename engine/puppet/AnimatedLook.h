#pragma once
// The humanoid look on a model that has no ragdoll (a figure on a stand, a menu's turntable),
// animated or standing still. When it wakes it makes the bone objects of the model's avatar
// (the humanoid skeleton without an Animator) below the model, as a ragdoll build does, rides `body` on them, and moves `hat` (any object: a holder, or the hats
// themselves) onto the head where a ragdoll carries its hat, so what sits there sits as it
// does on a runner.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace lurch::engine::render {
class SkinnedMeshRenderer;
}

namespace lurch::engine::puppet {

class AnimatedLook final : public core::Component {
    LURCH_TYPE(AnimatedLook)
public:
    core::Ref<core::Transform> model;
    core::Ref<render::SkinnedMeshRenderer> body;
    core::Ref<core::Transform> hat; // may be empty

    void Awake() override;
};

} // namespace lurch::engine::puppet
