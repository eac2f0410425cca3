#pragma once
// The first screen of the root scene: the coin balance, the bottle total and the play control
// that opens the level list. The list is built once per scene from the parsed levels, grouped
// by the bottles each needs; groups and levels the player has not earned yet are locked.
// Choosing an open level hands it to the location manager, which starts the race.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lurch::game::race {
class GameManager;
}

namespace lurch::game::ui {

class MainMenuSelectLevelItem;
class RectTransformLerp;

class MainMenuView final : public engine::core::Component {
    LURCH_TYPE(MainMenuView)
public:
    std::vector<engine::core::Ref<RectTransformLerp>> rects;
    // Anything with a described PlayButtonSound(): the scene's button-sound link.
    engine::core::Ref<engine::core::Component> soundsManagerLink;
    engine::core::Ref<race::GameManager> gameManager;
    engine::core::Ref<engine::ui::Text> coinsText;
    engine::core::Ref<engine::ui::Text> bottlesText;
    engine::core::Ref<RectTransformLerp> selectLevelPanel;
    engine::core::TemplateRef levelItemPrefab;      // root carries a MainMenuSelectLevelItem
    engine::core::Ref<engine::ui::RectTransform> levelItemsContainer;
    engine::core::Ref<engine::ui::ContentSizeFitter> containerSizeFitter;
    engine::core::Ref<engine::ui::ScrollRect> scrollRect;
    engine::core::TemplateRef groupLevelItemPrefab; // root carries a GroupLevelItem
    bool levelsParsed = false;
    std::int32_t currentBottles = 0;
    bool levelsItemsCreated = false;
    engine::core::Ref<engine::ui::RectTransform> firstAvailableLevelGroupRect;
    // Where the list brings the last open group when it opens: this far below the top of the
    // list. It depends on the layout of the group items, so the scene sets it.
    float levelGroupScrollOffset = 415;

    void Show();
    void Hide();
    void OnLevelsParsed();
    void TapToPlay();
    // The scene's settings panel, over the menu.
    void OpenSettings();
    void OnSelectLevel(MainMenuSelectLevelItem& levelItem);
    void SnapTo(engine::ui::RectTransform& target);

    void Start() override;

private:
    void CreateLevelItems();
    engine::core::Coroutine FixContainerSize();
};

} // namespace lurch::game::ui
