/*
 * Registers the row layout with its base; it adds no fields.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace lurch::engine::ui {

void HorizontalLayoutGroup::Describe(core::TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>();
}

} // namespace lurch::engine::ui
