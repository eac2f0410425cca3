/*
 * Registers the lock panel and the bottle-count text as named fields of the component.
 */
#include "game/ui/GroupLevelItem.h"

namespace lurch::game::ui {

void GroupLevelItem::Describe(engine::core::TypeBuilder<GroupLevelItem>& t) {
    t.Field("lockPanel", &GroupLevelItem::lockPanel).Field("needBottlesTxt", &GroupLevelItem::needBottlesTxt);
}

} // namespace lurch::game::ui
