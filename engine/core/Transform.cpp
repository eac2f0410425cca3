/*
 * Keeps a tree of local poses and works out world poses on demand. Setters store local values and
 * mark the node and its descendants dirty; world position and rotation go through
 * LocalToWorldMatrix, which brings the ancestors up to date first and caches the result. World
 * setters convert into the parent's space and end in the local setters. A node is listed by its
 * parent or, as a root, by the runtime under its scene, so parent, scene id and list have to
 * change in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::core {

void Transform::MarkDirty() {
    changeCount.fetch_add(1, std::memory_order_relaxed);
    // This holds because computing a node's matrix also cleans its ancestors: a clean node never
    // sits below a dirty one.
    if (worldDirty) return; // children of a dirty node are dirty already
    worldDirty = true;
    for (Transform* c : children) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& value) {
    localPosition = value;
    // Clearing the flag makes MarkDirty go on into the children even if this node was already
    // dirty.
    worldDirty = false;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& value) {
    localRotation = glm::normalize(value);
    worldDirty = false;
    MarkDirty();
}

void Transform::RestoreLocalPose(const LocalPose& pose) {
    localPosition = pose.position;
    localRotation = pose.rotation;
    localScale = pose.scale;
    worldDirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& value) {
    localScale = value;
    worldDirty = false;
    MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const {
    if (worldDirty) {
        // T * R * S composed directly: rotation columns scaled, translation in the last column.
        Mat4 local = glm::mat4_cast(localRotation);
        local[0] *= localScale.x;
        local[1] *= localScale.y;
        local[2] *= localScale.z;
        local[3] = Vec4(localPosition, 1);
        worldMatrix = parent ? parent->LocalToWorldMatrix() * local : local;
        // Rotation is cached apart from the matrix, whose columns also carry scale. Normalising
        // keeps rounding errors from building up down the hierarchy.
        worldRotation = parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
        worldDirty = false;
    }
    return worldMatrix;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

Quat Transform::Rotation() const {
    LocalToWorldMatrix();
    return worldRotation;
}

void Transform::SetRotation(const Quat& value) {
    // Undoes the parent's turn first: under a parent turned 90 degrees about Y, a world turn of
    // 120 about Y is stored as 30.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorldMatrix() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(LocalToWorldMatrix()) * Vec4(world, 1));
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    // A Self delta is rotated but not scaled, so one unit moves one world unit whatever the
    // object's scale.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
    Quat q = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 forward = worldPoint - Position();
    // A point at the object's own position gives no direction, so the rotation stays.
    if (glm::length(forward) < 1e-6f) return;
    forward = glm::normalize(forward);
    // Within about 0.8 degrees of up, the cross product below comes close to zero. Looking
    // straight up or down with the default up therefore uses world Z instead.
    Vec3 upAxis = std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f ? Vec3(0, 0, 1) : up;
    // Columns of the rotation are the object's right, up and forward in world space.
    Vec3 right = glm::normalize(glm::cross(upAxis, forward));
    Vec3 trueUp = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

// The answer depends on the current parent and scene id, so a node must leave its old list before
// either changes.
std::vector<Transform*>& Transform::SiblingList() {
    if (parent) return parent->children;
    return GetRuntime().RootsOf(GetSceneObject().SceneId());
}

// Leaves the node in no list at all; the caller has to add it to one.
void Transform::DetachFromParent() {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // The walk starts at the new parent itself, so parenting a node to itself is refused too.
    for (Transform* t = newParent; t; t = t->parent)
        if (t == this) {
            Log::Error("Cannot parent " + GetSceneObject().Path() + " under its own descendant");
            return;
        }
    SceneObject& object = GetSceneObject();
    bool wasActive = object.ActiveInHierarchy();
    // The world pose is taken while the old parent is still in place; afterwards it could not be
    // recovered.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();
    // Comes before the scene id changes, since a root is looked up in its current scene's list.
    DetachFromParent();
    if (newParent && newParent->GetSceneObject().SceneId() != object.SceneId()) {
        // A child lives in its parent's scene.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* n = stack.back();
            stack.pop_back();
            n->GetSceneObject().sceneId = newParent->GetSceneObject().SceneId();
            for (Transform* c : n->children) stack.push_back(c);
        }
    }
    parent = newParent;
    SiblingList().push_back(this);
    worldDirty = false;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        // Divides by the parent's size and then applies its sign: world scale 6 under a parent of
        // -2 gives -3, and -3 * -2 is 6 again. The small floor avoids dividing by zero.
        SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-9f)) * glm::sign(parentScale));
    }
    bool nowActive = object.ActiveInHierarchy();
    // Comes last, so components that react find the new parent and pose in place.
    if (wasActive != nowActive && object.ActiveSelf()) object.PropagateActive(nowActive);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

// Each step takes the first child with a matching name and does not backtrack: with two children
// called "a", "a/b" looks only under the first. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children)
            if (c->GetSceneObject().Name() == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::SiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The range is measured after removal: among 4 siblings, 3 remain, so a huge index becomes 3
    // and appends.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

} // namespace lurch::engine::core
