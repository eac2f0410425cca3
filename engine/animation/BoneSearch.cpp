/*
 * Searches a transform's descendants by recursion, testing each child before what lies below it.
 */
#include "engine/animation/BoneSearch.h"

#include "engine/core/SceneObject.h"

namespace lurch::engine::animation {

core::Transform* BoneSearch::Find(const core::Transform& root, std::string_view name) {
    for (core::Transform* child : root.Children()) {
        // Skips the whole subtree, so a live bone elsewhere with the same name can still be found.
        if (child->GetSceneObject().IsDestroyPending()) continue;
        if (child->GetSceneObject().Name() == name) return child;
        if (core::Transform* below = Find(*child, name)) return below;
    }
    return nullptr;
}

} // namespace lurch::engine::animation
