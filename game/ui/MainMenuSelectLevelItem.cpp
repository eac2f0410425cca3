/*
 * Passes a tap on a level button to the menu view and registers the component's fields and its
 * Click method by name.
 */
#include "game/ui/MainMenuSelectLevelItem.h"

#include "game/race/GameManager.h"
#include "game/ui/MainMenuView.h"

namespace lurch::game::ui {

void MainMenuSelectLevelItem::Click() {
    // The lock is not tested here; OnSelectLevel reads isLocked from the item and drops the tap of
    // a locked one.
    if (mainMenuView) mainMenuView->OnSelectLevel(*this);
}

void MainMenuSelectLevelItem::Describe(engine::core::TypeBuilder<MainMenuSelectLevelItem>& t) {
    using Self = MainMenuSelectLevelItem;
    t.Field("gameManager", &Self::gameManager)
        .Field("mainMenuView", &Self::mainMenuView)
        .Field("canvasGroup", &Self::canvasGroup)
        .Field("background", &Self::background)
        .Field("bottleFills", &Self::bottleFills)
        .Field("levelTxt", &Self::levelTxt)
        .Field("lockPanel", &Self::lockPanel)
        .Field("needBottlesTxt", &Self::needBottlesTxt)
        .Field("level", &Self::level)
        .Field("button", &Self::button)
        .Field("isLocked", &Self::isLocked)
        .Method("Click", &Self::Click);
}

} // namespace lurch::game::ui
