/*
 * Shows the coin and bottle totals and builds the level list on the first accepted tap on play.
 * OnLevelsParsed has to run before that: it raises the flag TapToPlay tests and counts the bottles
 * that the locks in the list are judged by. CreateLevelItems then makes a copy of the group
 * template per group and fills it with level buttons, and FixContainerSize scrolls to the group it
 * remembered. A tapped button comes back through OnSelectLevel, which passes its level on unless
 * it is locked.
 */
#include "game/ui/MainMenuView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/race/Bottles.h"
#include "game/race/GameManager.h"
#include "game/race/LevelGroup.h"
#include "game/race/Levels.h"
#include "game/race/LocationManager.h"
#include "game/settings/SettingsMenuView.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/GroupLevelItem.h"
#include "game/ui/MainMenuSelectLevelItem.h"
#include "game/ui/RectTransformLerp.h"

namespace lurch::game::ui {

using engine::core::SceneObject;
using engine::storage::Prefs;
using tuning::Level;

namespace {

// Groups in order of first appearance; levels keep their list order inside a group.
std::vector<race::LevelGroup> GroupByBottles(const std::vector<Level>& levels) {
    std::vector<race::LevelGroup> groups;
    for (const Level& level : levels) {
        // Requirements of 0, 0, 3, 0 give two groups: 0 with three levels, then 3 with one. The
        // pointer is used at once and not kept, because a later push_back may move the groups in
        // memory.
        if (race::LevelGroup* group = race::LevelGroup::GetGroup(level.Bottle, groups))
            group->Levels.push_back(level);
        else
            groups.push_back({level.Bottle, {level}});
    }
    return groups;
}

void ShowNumber(engine::core::Ref<engine::ui::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

} // namespace

void MainMenuView::Start() { ShowNumber(coinsText, Prefs::GetInt("coins", 0)); }

void MainMenuView::Show() {
    // Read again on each show, so a balance stored since Start appears without rebuilding the
    // scene.
    ShowNumber(coinsText, Prefs::GetInt("coins", 0));
    for (auto& rect : rects)
        if (rect) rect->Show();
}

void MainMenuView::Hide() {
    for (auto& rect : rects)
        if (rect) rect->Hide();
    // The level list slides away with the menu; if it is already hidden, RectTransformLerp ignores
    // the request.
    if (selectLevelPanel) selectLevelPanel->Hide();
}

void MainMenuView::OnLevelsParsed() {
    levelsParsed = true;
    // The locks are worked out from this count while the list is built. A later call refreshes the
    // total on screen but not the buttons already made.
    currentBottles = race::Bottles::GetBottlesCount(tuning::RemoteSettingsValues::PARSED_LEVELS);
    ShowNumber(bottlesText, currentBottles);
}

void MainMenuView::TapToPlay() {
    // Taps are ignored until the levels are there, since building earlier would use up the one
    // build with nothing to show.
    if (!levelsParsed) return;
    if (!levelsItemsCreated) CreateLevelItems();
    if (selectLevelPanel) selectLevelPanel->Show();
    StartCoroutine(FixContainerSize());
}

void MainMenuView::OpenSettings() {
    if (settings::SettingsMenuView* menu = settings::SettingsMenuView::Instance()) menu->Show();
}

void MainMenuView::CreateLevelItems() {
    // Set before the early returns, so a build that stops on a bad template is not repeated on the
    // next tap, which would add the finished groups a second time.
    levelsItemsCreated = true;
    const auto& parsed = tuning::RemoteSettingsValues::PARSED_LEVELS;
    if (!parsed || !levelItemsContainer) return;
    std::vector<race::LevelGroup> groups = GroupByBottles(*parsed);
    // Holds the record of the level handled just before, and is not reset between groups, so the
    // first level of a group depends on the last level of the group above it.
    int previousRecord = 1; // the first level shown needs no predecessor
    for (const race::LevelGroup& group : groups) {
        SceneObject* groupObject = engine::core::Instantiate(groupLevelItemPrefab, &levelItemsContainer->GetTransform());
        GroupLevelItem* groupItem = groupObject ? groupObject->GetComponent<GroupLevelItem>() : nullptr;
        if (!groupItem) {
            engine::core::Log::Error("MainMenuView.groupLevelItemPrefab " + groupLevelItemPrefab.Path() +
                                     ": the copy has no GroupLevelItem on its root; the level list stays empty");
            return;
        }
        // Having exactly the required number is enough: with 6 bottles a group needing 6 is open
        // and one needing 7 is locked.
        bool groupLocked = group.Bottles > currentBottles;
        if (groupItem->lockPanel) groupItem->lockPanel->SetActive(groupLocked);
        // Each open group overwrites the remembered rect, so after the loop it is the last open
        // group in list order, which is where FixContainerSize scrolls.
        if (groupLocked)
            ShowNumber(groupItem->needBottlesTxt, group.Bottles);
        else
            firstAvailableLevelGroupRect = groupObject->GetComponent<engine::ui::RectTransform>();

        for (const Level& level : group.Levels) {
            // A level without a stored record counts as 0 bottles, which also keeps the level
            // after it locked.
            int record = Prefs::GetInt(race::Bottles::LevelRecordKey(level.Id), 0);
            SceneObject* itemObject = engine::core::Instantiate(levelItemPrefab, &groupObject->GetTransform());
            MainMenuSelectLevelItem* item = itemObject ? itemObject->GetComponent<MainMenuSelectLevelItem>() : nullptr;
            if (!item) {
                engine::core::Log::Error("MainMenuView.levelItemPrefab " + levelItemPrefab.Path() +
                                         ": the copy has no MainMenuSelectLevelItem on its root; the level list stops here");
                return;
            }
            item->level = level;
            item->gameManager = gameManager;
            item->mainMenuView = this;
            // An unknown picture number keeps the template's own picture.
            if (item->background)
                if (engine::ui::SpritePtr picture = race::Levels::PanelSprite(level.Sprite)) item->background->sprite = picture;
            // Keeps the loop inside bottleFills whatever number is stored: a record of 5 with
            // three fills lights three, and a negative one lights none.
            int filled = std::clamp(record, 0, int(item->bottleFills.size()));
            for (int i = 0; i < filled; ++i)
                if (item->bottleFills[size_t(i)]) item->bottleFills[size_t(i)]->SetActive(true);
            ShowNumber(item->levelTxt, level.Id);
            ShowNumber(item->needBottlesTxt, level.Bottle);
            // A level needs both a bottle on the level before it and enough bottles in total. With
            // records 2, 0, 0 and enough bottles, the first two levels are open and the third is
            // locked, even inside an open group.
            if (previousRecord < 1 || currentBottles < level.Bottle) {
                if (item->canvasGroup) item->canvasGroup->alpha = 0.5f;
                item->isLocked = true;
            }
            if (item->button && soundsManagerLink)
                item->button->onClick.AddPersistentCall({engine::core::Ref<engine::core::Object>(soundsManagerLink.Get()),
                                                         "PlayButtonSound", false, {}});
            previousRecord = record;
        }
        // The level buttons were added to the group after the panel, so it is moved to the end of
        // the children to lie over them.
        if (groupItem->lockPanel) groupItem->lockPanel->GetTransform().SetAsLastSibling();
    }
}

// The fitter is switched off for a few frames while the new items settle, then the list is
// scrolled to the last open group.
engine::core::Coroutine MainMenuView::FixContainerSize() {
    if (containerSizeFitter) containerSizeFitter->SetEnabled(false);
    for (int i = 0; i < 3; ++i) co_await engine::core::NextFrame();
    if (containerSizeFitter) containerSizeFitter->SetEnabled(true);
    for (int i = 0; i < 2; ++i) co_await engine::core::NextFrame();
    if (firstAvailableLevelGroupRect && levelItemsContainer) {
        // The group's distance from its anchor, less the offset, becomes the list's position: with
        // an offset of 415, a group at y -1200 puts the list at 785. This is read only after the
        // second wait, when the fitter has been back on for two frames.
        float y = std::abs(firstAvailableLevelGroupRect->anchoredPosition.y) - levelGroupScrollOffset;
        levelItemsContainer->anchoredPosition = {levelItemsContainer->anchoredPosition.x, y};
    }
}

void MainMenuView::OnSelectLevel(MainMenuSelectLevelItem& levelItem) {
    // This is the check that makes a locked button inert, as Click forwards the tap regardless.
    if (levelItem.isLocked || !gameManager) return;
    if (race::LocationManager* manager = race::LocationManager::Instance()) manager->LevelSelected(*gameManager, levelItem.level);
}

void MainMenuView::SnapTo(engine::ui::RectTransform& target) {
    if (!levelItemsContainer || !scrollRect) return;
    // Layout is brought up to date first, because the positions read below would otherwise be
    // those of the last layout pass.
    engine::ui::Canvas::ForceUpdateCanvases();
    engine::core::Transform* parent = target.GetTransform().Parent();
    if (!parent) return;
    // Aims two rows above the target and stops at the first: sibling 5 gives child 3, sibling 1
    // gives child 0.
    int index = std::max(target.GetTransform().SiblingIndex() - 2, 0);
    const engine::core::Transform& row = parent->GetChild(index);
    const engine::core::Transform& view = scrollRect->GetTransform();
    // Both points are taken into the scroll view's space, so their difference is the offset that
    // brings the row to the view's origin. Only y is applied; the list keeps its x.
    engine::core::Vec3 difference = view.InverseTransformPoint(levelItemsContainer->GetTransform().Position()) -
                                    view.InverseTransformPoint(row.Position());
    levelItemsContainer->anchoredPosition = {levelItemsContainer->anchoredPosition.x, difference.y};
}

void MainMenuView::Describe(engine::core::TypeBuilder<MainMenuView>& t) {
    using Self = MainMenuView;
    t.Field("rects", &Self::rects)
        .Field("soundsManagerLink", &Self::soundsManagerLink)
        .Field("gameManager", &Self::gameManager)
        .Field("coinsText", &Self::coinsText)
        .Field("bottlesText", &Self::bottlesText)
        .Field("selectLevelPanel", &Self::selectLevelPanel)
        .Field("levelItemPrefab", &Self::levelItemPrefab)
        .Field("levelItemsContainer", &Self::levelItemsContainer)
        .Field("containerSizeFitter", &Self::containerSizeFitter)
        .Field("scrollRect", &Self::scrollRect)
        .Field("groupLevelItemPrefab", &Self::groupLevelItemPrefab)
        .Field("levelsParsed", &Self::levelsParsed)
        .Field("currentBottles", &Self::currentBottles)
        .Field("levelsItemsCreated", &Self::levelsItemsCreated)
        .Field("firstAvailableLevelGroupRect", &Self::firstAvailableLevelGroupRect)
        .Field("levelGroupScrollOffset", &Self::levelGroupScrollOffset)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide)
        .Method("OnLevelsParsed", &Self::OnLevelsParsed)
        .Method("TapToPlay", &Self::TapToPlay)
        .Method("OpenSettings", &Self::OpenSettings);
}

} // namespace lurch::game::ui
