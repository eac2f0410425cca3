#pragma once
// One level button of the level list: its panel picture, its number, the bottles won on it and
// the bottles it needs. A locked button is half transparent and does nothing when tapped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tuning/Level.h"

namespace lurch::game::race {
class GameManager;
}

namespace lurch::game::ui {

class MainMenuView;

class MainMenuSelectLevelItem final : public engine::core::Component {
    LURCH_TYPE(MainMenuSelectLevelItem)
public:
    engine::core::Ref<race::GameManager> gameManager;
    engine::core::Ref<MainMenuView> mainMenuView;
    engine::core::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::core::Ref<engine::ui::Image> background;
    std::vector<engine::core::Ref<engine::core::SceneObject>> bottleFills; // one per bottle won
    engine::core::Ref<engine::ui::Text> levelTxt;
    engine::core::Ref<engine::core::SceneObject> lockPanel; // left to the template's look
    engine::core::Ref<engine::ui::Text> needBottlesTxt;
    tuning::Level level;
    engine::core::Ref<engine::ui::Button> button;
    bool isLocked = false;

    void Click();
};

} // namespace lurch::game::ui
