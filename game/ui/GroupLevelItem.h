#pragma once
// One block of the level list: the levels that need the same number of bottles, with a lock
// panel over them while the player has fewer.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

namespace lurch::game::ui {

class GroupLevelItem final : public engine::core::Component {
    LURCH_TYPE(GroupLevelItem)
public:
    engine::core::Ref<engine::core::SceneObject> lockPanel;
    engine::core::Ref<engine::ui::Text> needBottlesTxt;
};

} // namespace lurch::game::ui
