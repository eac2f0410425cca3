/*
 * Takes its reflected fields from the shared base and adds none.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace lurch::engine::ui {

void VerticalLayoutGroup::Describe(core::TypeBuilder<VerticalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>();
}

} // namespace lurch::engine::ui
