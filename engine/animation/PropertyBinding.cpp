/*
 * Resolves a track's text path once, so that each later write needs no parsing. Bind finds the
 * object, then either picks one of the Transform's three vectors or looks up a reflected member on
 * another component, and records kind, channel and target. Apply follows that record and writes
 * one value. Bindings that animate the angles of the same transform share one EulerMemory through
 * the list passed to Bind.
 */
#include "engine/animation/PropertyBinding.h"

#include "engine/animation/PropertyTrack.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::animation {

namespace {

int ChannelIndex(std::string_view name) {
    if (name == "x" || name == "r") return 0;
    if (name == "y" || name == "g") return 1;
    if (name == "z" || name == "b") return 2;
    if (name == "w" || name == "a") return 3;
    return -1;
}

// An empty list is refused, since it has no channel to write.
bool IsFloatList(const core::Value& v) {
    if (!v.IsList() || v.Items().empty()) return false;
    for (const core::Value& item : v.Items())
        if (!item.IsNumber()) return false;
    return true;
}

// Walks each component's type up through its bases, so a track may name a base type. The first
// match wins, and components about to be destroyed are passed over.
core::Component* FindComponent(core::SceneObject& object, std::string_view typeName) {
    for (auto& c : object.Components()) {
        if (c->IsDestroyPending()) continue;
        for (const core::TypeInfo* t = c->Type(); t; t = t->Base())
            if (t->Name() == typeName) return c.get();
    }
    return nullptr;
}

} // namespace

bool PropertyBinding::Bind(core::Transform& root, const PropertyTrack& track, EulerShares& shares, std::string& error) {
    const std::string& property = track.property;
    const size_t dot = property.find('.');
    // Both sides of the first dot must have text: "Transform" , ".x" and "Transform." are all
    // refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == property.size()) {
        error = "property \"" + property + "\" is not Component.member";
        return false;
    }
    const std::string componentName = property.substr(0, dot);
    const std::string rest = property.substr(dot + 1);
    core::Transform* at = track.path.empty() ? &root : root.Find(track.path);
    if (!at) {
        error = "no object \"" + track.path + "\" below " + root.GetSceneObject().Path();
        return false;
    }
    // The last part is only a candidate channel. For "Image.color.a" the component is Image, rest
    // is "color.a", head is "color" and lastChannel is 3.
    const size_t lastDot = rest.rfind('.');
    const std::string head = lastDot == std::string::npos ? rest : rest.substr(0, lastDot);
    const int lastChannel = lastDot == std::string::npos ? -1 : ChannelIndex(std::string_view(rest).substr(lastDot + 1));

    if (componentName == "Transform") {
        const std::string base = lastChannel >= 0 ? head : rest;
        if (base == "localPosition") kind = Kind::LocalPosition;
        else if (base == "localEulerAngles" || base == "localRotation") kind = Kind::LocalEulerAngles;
        else if (base == "localScale") kind = Kind::LocalScale;
        else {
            error = "Transform has no animatable member \"" + rest + "\" (localPosition, localEulerAngles, localScale, each with .x, .y or .z)";
            return false;
        }
        // Channel names w and a give index 3, which a three-part vector does not have.
        if (lastChannel > 2) {
            error = "Transform." + base + " has no channel " + rest.substr(lastDot + 1);
            return false;
        }
        channel = lastChannel;
        transform.Reset(at);
        if (kind == Kind::LocalEulerAngles) {
            // Tracks bound with the same list find the memory an earlier track made for this
            // transform; separate lists would give each track its own angles.
            for (auto& [t, memory] : shares)
                if (t == at) euler = memory;
            if (!euler) {
                euler = std::make_shared<EulerMemory>();
                shares.emplace_back(at, euler);
            }
        }
        return true;
    }

    core::Component* component = FindComponent(at->GetSceneObject(), componentName);
    if (!component) {
        error = "no component " + componentName + " on " + at->GetSceneObject().Path();
        return false;
    }
    kind = Kind::Member;
    target.Reset(component);
    core::Value current;
    // The whole path is tried before its last part is read as a channel, so a number that can be
    // reached directly is bound as a plain float.
    core::ReflectResult whole = core::Reflect::GetMember(*component, rest, current);
    if (whole && current.IsNumber()) {
        member = rest;
        return true;
    }
    if (whole && IsFloatList(current)) {
        member = rest;
        vector = true;
        return true;
    }
    if (lastChannel >= 0) {
        core::Value parent;
        if (core::Reflect::GetMember(*component, head, parent) && IsFloatList(parent)) {
            // The member's present size sets the limit: "color.a" needs four floats, and a list of
            // three is refused.
            if (size_t(lastChannel) >= parent.Items().size()) {
                error = componentName + "." + head + " has no channel " + rest.substr(lastDot + 1);
                return false;
            }
            member = head;
            vector = true;
            channel = lastChannel;
            return true;
        }
    }
    error = whole ? componentName + "." + rest + " is not a float, vector or colour" : whole.message;
    return false;
}

bool PropertyBinding::Apply(float value, std::string& error) const {
    if (kind != Kind::Member) {
        core::Transform* t = transform.Get();
        if (!t) {
            error = "the animated object is gone";
            return false;
        }
        // Without a channel the value fills all three parts; otherwise the other two keep what was
        // passed in.
        auto set = [&](core::Vec3 v) {
            if (channel < 0) return core::Vec3(value);
            v[channel] = value;
            return v;
        };
        switch (kind) {
        case Kind::LocalPosition: t->SetLocalPosition(set(t->LocalPosition())); break;
        case Kind::LocalScale: t->SetLocalScale(set(t->LocalScale())); break;
        case Kind::LocalEulerAngles: {
            const core::Quat now = t->LocalRotation();
            // If the rotation is still the one last written, the remembered angles are used; if
            // something else turned the transform, they are read afresh. So after one track writes
            // x 170, a y track keeps that 170. The memory starts as an all-zero quaternion, which
            // no real rotation equals, so the first write reads the transform.
            const bool ours = euler->written == now;
            euler->angles = set(ours ? euler->angles : t->LocalEulerAngles());
            t->SetLocalEulerAngles(euler->angles);
            // Read back instead of computed, so that the exact comparison above sees what the
            // transform really stores.
            euler->written = t->LocalRotation();
            break;
        }
        case Kind::Member: break;
        }
        return true;
    }
    core::Object* o = target.Get();
    if (!o) {
        error = "the animated component is gone";
        return false;
    }
    core::ReflectResult result;
    if (!vector) {
        result = core::Reflect::SetMember(*o, member, core::Value(double(value)));
    } else {
        core::Value list;
        // The list is read again for each write, so channels changed elsewhere since the last one
        // are kept.
        result = core::Reflect::GetMember(*o, member, list);
        if (result && IsFloatList(list)) {
            for (size_t i = 0; i < list.Items().size(); ++i)
                if (channel < 0 || int(i) == channel) list.Items()[i] = core::Value(double(value));
            result = core::Reflect::SetMember(*o, member, list);
        }
    }
    if (!result) error = result.message;
    return bool(result);
}

} // namespace lurch::engine::animation
