#pragma once
// A place on the ragdoll that carries a prop (the hat on the head). The current prop rides as
// a child of the holder at the holder's pose. Taking a prop off (a new one, or none) puts it
// back where it came from, inactive, so a pooled hat can be handed out again; a prop whose
// old parent is gone goes to the top of its scene. A prop's colliders become part of the body
// it rides on, so hats are best made of meshes alone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace lurch::engine::puppet {

class PropHolder final : public core::Component {
    LURCH_TYPE(PropHolder)
public:
    // In scene data, the prop worn from the start (put on at Start).
    core::Ref<core::SceneObject> currentProp;

    core::SceneObject* CurrentProp() const { return attached ? currentProp.Get() : nullptr; }
    // Null takes the prop off and leaves the holder empty.
    void SetCurrentProp(core::SceneObject* prop);

    void Start() override;

private:
    void TakeOff();

    core::Ref<core::Transform> cameFrom;
    core::Vec3 cameFromPosition{0};
    core::Quat cameFromRotation = core::IdentityQuat();
    bool attached = false;
};

} // namespace lurch::engine::puppet
