#pragma once
// Position, rotation and scale of a SceneObject relative to its parent, and the hierarchy.
// World values are cached and recomputed lazily after any change above them.
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lurch::engine::core {

enum class Space { World, Self };

class Transform final : public Component {
public:
    bool IsBehaviour() const override { return false; }

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vec3& value);
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quat& value);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vec3& value);
    Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation); }
    // The local values exactly as they are, to put a transform back to the bit as it was
    // (SetLocalRotation normalises, which may move the last bit of an already unit quaternion).
    struct LocalPose {
        Vec3 position{0};
        Quat rotation = IdentityQuat();
        Vec3 scale{1};
    };
    LocalPose GetLocalPose() const { return {localPosition, localRotation, localScale}; }
    void RestoreLocalPose(const LocalPose& pose);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    Vec3 Position() const;
    void SetPosition(const Vec3& value);
    Quat Rotation() const;
    void SetRotation(const Quat& value);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    // Product of the scales up the hierarchy (exact without skew).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    void Translate(const Vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
    // Turns forward towards the point, keeping `up` as close to up as it can.
    void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));

    Transform* Parent() const { return parent; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return int(children.size()); }
    Transform& GetChild(int index) const { return *children.at(size_t(index)); }
    const std::vector<Transform*>& Children() const { return children; }
    Transform& Root();
    bool IsChildOf(const Transform& other) const;
    // Child by name or "a/b/c" path below this transform; null when absent.
    Transform* Find(std::string_view path) const;

    // Counts every change of a pose or a parent, of any transform in the process: a reader of
    // many poses (the physics world before a query) sees from it that none has moved since.
    static std::uint64_t ChangeCount() { return changeCount.load(std::memory_order_relaxed); }

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

private:
    friend class SceneObject;
    friend class Runtime;
    void MarkDirty();
    void DetachFromParent();
    std::vector<Transform*>& SiblingList();

    Vec3 localPosition{0};
    Quat localRotation = IdentityQuat();
    Vec3 localScale{1};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable Mat4 worldMatrix{1};
    mutable Quat worldRotation = IdentityQuat();
    mutable bool worldDirty = true;
    // Only ever grows. An atomic add: runtimes on two threads must not lose each other's counts,
    // or a reader could miss a change and query stale poses.
    static inline std::atomic<std::uint64_t> changeCount{0};
};

} // namespace lurch::engine::core

// SceneObject's hierarchy searches need the full Transform.
namespace lurch::engine::core {

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < transform->ChildCount(); ++i)
        if (T* found = transform->GetChild(i).GetSceneObject().template GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform; t; t = t->Parent())
        if (T* found = t->GetSceneObject().template GetComponent<T>()) return found;
    return nullptr;
}

} // namespace lurch::engine::core
