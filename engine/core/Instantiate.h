#pragma once
// Copies of templates and of live objects, made while the game runs. Each copy is built inside
// a Runtime batch, so none of its components wakes (Awake, OnEnable) before all of its fields
// and references are set. A copy goes to the top level of the active scene, or under `parent`
// (and into its scene) keeping the template's local placement; the overloads with a position
// and rotation then place its root there in world space. On failure the error is logged with
// the file and member, nothing of the copy remains, and the result is null.
#include "engine/core/Math.h"

namespace lurch::engine::core {

class SceneObject;
class Template;
class TemplateRef;
class Transform;

SceneObject* Instantiate(const Template& asset, Transform* parent = nullptr);
SceneObject* Instantiate(const Template& asset, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
// An unset TemplateRef is logged as an error and gives null.
SceneObject* Instantiate(const TemplateRef& asset, Transform* parent = nullptr);
SceneObject* Instantiate(const TemplateRef& asset, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

// Copies a live hierarchy through its described fields (state a component does not describe
// starts from its defaults). References to objects inside the copied hierarchy point at the
// copies; references to anything outside keep pointing at the original targets. Without a
// parent the copy takes the original's world pose; with one, its local pose.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

} // namespace lurch::engine::core
