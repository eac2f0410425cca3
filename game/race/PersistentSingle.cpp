/*
 * Keeps or destroys the top-level object above the component rather than the component alone, so a
 * copy leaves together with its whole hierarchy.
 */
#include "game/race/PersistentSingle.h"

#include "engine/core/Runtime.h"

namespace lurch::game::race {

bool KeepSingle(engine::core::Component& self, const engine::core::Component* existing) {
    engine::core::SceneObject& top = self.GetTransform().Root().GetSceneObject();
    if (existing && existing != &self) {
        self.GetRuntime().Destroy(&top);
        return false;
    }
    self.GetRuntime().MarkPersistent(top);
    return true;
}

} // namespace lurch::game::race
