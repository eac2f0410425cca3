/*
 * Registers the group's settings by name; CanvasTree::Visit() combines them with those inherited
 * from above.
 */
#include "engine/ui/CanvasGroup.h"

namespace lurch::engine::ui {

void CanvasGroup::Describe(core::TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

} // namespace lurch::engine::ui
