/*
 * Carries one prop at a time as a child of the holder, and remembers the parent and local pose it
 * came with so that it can be put back. A set `currentProp` does not yet mean a worn one: until
 * `attached` is true it is only the scene's wish, which Start turns into an attachment through
 * SetCurrentProp.
 */
#include "engine/puppet/PropHolder.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace lurch::engine::puppet {

void PropHolder::Describe(core::TypeBuilder<PropHolder>& t) { t.Field("currentProp", &PropHolder::currentProp); }

void PropHolder::Start() {
    if (attached || !currentProp) return;
    core::SceneObject* prop = currentProp.Get();
    if (prop->GetTransform().Parent() == &GetTransform()) {
        attached = true; // already on (a copy of a runner wearing it): taking it off leaves it at the top
        return;
    }
    currentProp.Reset();
    SetCurrentProp(prop);
}

void PropHolder::TakeOff() {
    core::SceneObject* prop = currentProp.Get();
    currentProp.Reset();
    if (!prop || !attached) {
        attached = false;
        return;
    }
    attached = false;
    core::Transform& t = prop->GetTransform();
    if (t.Parent() != &GetTransform()) return; // someone else took it meanwhile
    t.SetParent(cameFrom.Get(), false);
    t.SetLocalPosition(cameFromPosition);
    t.SetLocalRotation(cameFromRotation);
    prop->SetActive(false);
}

void PropHolder::SetCurrentProp(core::SceneObject* prop) {
    if (prop && prop == currentProp.Get() && attached) return;
    TakeOff();
    if (!prop || prop->IsDestroyPending()) return;
    core::Transform& t = prop->GetTransform();
    // Parenting a prop to its own descendant would close a loop in the hierarchy. The old prop is
    // already off by now, so a refusal leaves the holder empty.
    if (GetTransform().IsChildOf(t)) {
        core::Log::Error("PropHolder on " + GetSceneObject().Path() + ": " + prop->Path() +
                         " holds the holder itself and cannot be carried by it");
        return;
    }
    // Recorded before SetParent and the pose reset below overwrite them.
    cameFrom.Reset(t.Parent());
    cameFromPosition = t.LocalPosition();
    cameFromRotation = t.LocalRotation();
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition(core::Vec3(0));
    t.SetLocalRotation(core::IdentityQuat());
    prop->SetActive(true);
    currentProp.Reset(prop);
    attached = true;
}

} // namespace lurch::engine::puppet
