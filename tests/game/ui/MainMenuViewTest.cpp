// The main menu and its level list: nothing before the levels are known, the groups by
// bottles with their lock panels, the lock of each level (bottle total and the bottles of the
// level shown before it), records, pictures, the scroll to the open group, and what a tap on
// an open or a locked level does.
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/race/Levels.h"
#include "game/race/Location.h"
#include "game/race/LocationManager.h"
#include "game/ui/GroupLevelItem.h"
#include "game/ui/MainMenuSelectLevelItem.h"
#include "game/ui/RectTransformLerp.h"
#include "tests/game/ui/MenuSceneFixture.h"

namespace lurch::game::ui::test {
namespace {

using engine::core::SceneObject;
using tuning::Level;

// Stands in for the scene's button-sound link.
class ButtonSoundCounter final : public engine::core::Component {
    // Counts calls so that a test can tell one click from none or two.
    LURCH_TYPE(ButtonSoundCounter)
public:
    int played = 0;
    void PlayButtonSound() { ++played; }
};
void ButtonSoundCounter::Describe(engine::core::TypeBuilder<ButtonSoundCounter>& t) {
    // Registers the method for reflection under this name, so the string has to stay in step with
    // what callers look up.
    t.Method("PlayButtonSound", &ButtonSoundCounter::PlayButtonSound);
}

// The helpers read the list back from the scene hierarchy rather than from the view's own records,
// so the tests check what was really built. They follow menu, so a test must assign it from
// LoadMenu first.
class MainMenuViewTest : public MenuSceneFixture {
protected:
    // Children come in sibling order, which is the display order; those without a GroupLevelItem
    // are skipped.
    std::vector<GroupLevelItem*> Groups() const {
        std::vector<GroupLevelItem*> out;
        for (engine::core::Transform* child : menu->levelItemsContainer->GetTransform().Children())
            if (auto* group = child->GetSceneObject().GetComponent<GroupLevelItem>()) out.push_back(group);
        return out;
    }
    // The type check matters here because a group's lock panel is a child beside its levels.
    static std::vector<MainMenuSelectLevelItem*> Items(const GroupLevelItem& group) {
        std::vector<MainMenuSelectLevelItem*> out;
        for (engine::core::Transform* child : group.GetTransform().Children())
            if (auto* item = child->GetSceneObject().GetComponent<MainMenuSelectLevelItem>()) out.push_back(item);
        return out;
    }
    // Group by group, so an index here is a level's place on screen, not its id.
    std::vector<MainMenuSelectLevelItem*> AllItems() const {
        std::vector<MainMenuSelectLevelItem*> out;
        for (GroupLevelItem* group : Groups())
            for (MainMenuSelectLevelItem* item : Items(*group)) out.push_back(item);
        return out;
    }
    static int FilledBottles(const MainMenuSelectLevelItem& item) {
        int n = 0;
        // An unset fill counts as empty. ActiveSelf looks at the picture's own switch, so a hidden
        // parent does not change the count.
        for (const auto& fill : item.bottleFills) n += fill && fill->ActiveSelf();
        return n;
    }

    MainMenuView* menu = nullptr;
};

TEST_F(MainMenuViewTest, NothingOpensBeforeTheLevelsAreKnownAndTheCoinsShowFromTheStart) {
    engine::storage::Prefs::SetInt("coins", 250);
    menu = &LoadMenu();
    runtime.Frame(FRAME);
    EXPECT_EQ(menu->coinsText->text, "250");
    // The tap comes before OnLevelsParsed and must do nothing; the 30 frames after it give a late
    // build or slide time to show.
    menu->TapToPlay();
    Frames(30);
    EXPECT_TRUE(Groups().empty());
    EXPECT_TRUE(menu->selectLevelPanel->hide);
    EXPECT_FALSE(menu->levelsItemsCreated);

    engine::storage::Prefs::SetInt("coins", 1300);
    menu->Show();
    EXPECT_EQ(menu->coinsText->text, "1300") << "the balance is read again on every show";
}

TEST_F(MainMenuViewTest, LevelsAreGroupedByBottlesAndLockedByTheTotalAndTheLevelBefore) {
    // Level 4 needs no bottles like 1 and 2 and joins their group although listed later.
    Publish({{1, 0, 1, 1}, {2, 0, 1, 7}, {3, 5, 1, 40}, {4, 0, 1, 2}, {5, 5, 1, 3}, {6, 12, 2, 11}, {7, 12, 2, 12}});
    // Pairs of level id and bottles won. The total is 3 + 0 + 1 + 2 = 6, enough for the groups
    // needing 0 and 5 but not for the one needing 12.
    Store({{1, 3}, {2, 0}, {3, 1}, {4, 2}});
    menu = &LoadMenu();
    menu->OnLevelsParsed();
    EXPECT_EQ(menu->currentBottles, 6);
    EXPECT_EQ(menu->bottlesText->text, "6");
    menu->TapToPlay();
    Frames(2);

    struct Row {
        int id, group, filled;
        bool locked;
    };
    // Rows stand in display order, so level 4 comes before level 3. Level 5 is open with no bottle
    // of its own because level 3, shown before it, has one.
    const Row rows[] = {
        {1, 0, 3, false},
        {2, 0, 0, false},
        {4, 0, 2, true}, // level 2, shown before it, has no bottle yet
        {3, 1, 1, false},
        {5, 1, 0, false},
        {6, 2, 0, true},  // 12 bottles needed, 6 won
        {7, 2, 0, true},
    };
    std::vector<GroupLevelItem*> groups = Groups();
    ASSERT_EQ(groups.size(), 3u);
    std::vector<MainMenuSelectLevelItem*> items = AllItems();
    // Stops the test on a mismatch, since the loop below indexes both lists with the same number.
    ASSERT_EQ(items.size(), std::size(rows));
    for (size_t i = 0; i < items.size(); ++i) {
        const Row& r = rows[i];
        const MainMenuSelectLevelItem& item = *items[i];
        SCOPED_TRACE("level " + std::to_string(r.id));
        EXPECT_EQ(item.level.Id, r.id);
        EXPECT_EQ(&item.GetTransform().Parent()->GetSceneObject(), &groups[size_t(r.group)]->GetSceneObject());
        EXPECT_EQ(FilledBottles(item), r.filled);
        EXPECT_EQ(item.isLocked, r.locked);
        EXPECT_FLOAT_EQ(item.canvasGroup->alpha, r.locked ? 0.5f : 1.0f);
        EXPECT_EQ(item.levelTxt->text, std::to_string(r.id));
        EXPECT_EQ(item.needBottlesTxt->text, std::to_string(item.level.Bottle));
        EXPECT_EQ(item.mainMenuView.Get(), menu);
    }
    // The last number of a level picks its picture: level 2 has 7, while level 3, fourth on
    // screen, has 40.
    EXPECT_EQ(items[1]->background->sprite, engine::ui::SpriteLibrary::Find("panel:street_7"));
    EXPECT_EQ(items[3]->background->sprite, engine::ui::SpriteLibrary::Find("panel:street_1"))
        << "picture 40 does not exist: the template's picture stays";

    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        // The panel follows the bottle total alone: group 0 stays uncovered although its level 4
        // is locked.
        EXPECT_EQ(groups[size_t(g)]->lockPanel->ActiveSelf(), g == 2);
        EXPECT_EQ(groups[size_t(g)]->lockPanel->GetTransform().SiblingIndex(),
                  groups[size_t(g)]->GetTransform().ChildCount() - 1) << "the lock lies over the levels";
    }
    EXPECT_EQ(groups[2]->needBottlesTxt->text, "12");
    EXPECT_EQ(menu->firstAvailableLevelGroupRect.Get(), groups[1]->GetComponent<engine::ui::RectTransform>())
        << "the last open group in display order";

    // A second tap opens the list again and must not add another copy of the seven levels.
    menu->TapToPlay();
    Frames(2);
    EXPECT_EQ(AllItems().size(), items.size()) << "the list is built once per scene";
}

TEST_F(MainMenuViewTest, TheOpenedListSlidesInAndScrollsToTheLastOpenGroupOnceTheFitterIsBack) {
    std::vector<Level> levels;
    // Integer division gives four groups of five needing 0, 4, 8 and 12 bottles; id 6 gives 5 / 5
    // x 4 = 4. The 9 bottles stored below open the first three, so the scroll target is
    // Groups()[2].
    for (int id = 1; id <= 20; ++id) levels.push_back({id, (id - 1) / 5 * 4, 1, id});
    Publish(levels);
    Store({{1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 3}});
    menu = &LoadMenu();
    menu->scrollRect->movementType = engine::ui::MovementType::Unrestricted; // no spring back to read
    runtime.Frame(FRAME);
    menu->OnLevelsParsed();
    menu->TapToPlay();
    // The fitter is off straight after the tap and back within three frames. The scroll waits for
    // it, because the group's position depends on the finished layout.
    EXPECT_FALSE(menu->containerSizeFitter->Enabled());
    Frames(3);
    EXPECT_TRUE(menu->containerSizeFitter->Enabled());
    EXPECT_FLOAT_EQ(menu->levelItemsContainer->anchoredPosition.y, 0);
    Frames(2);
    ASSERT_EQ(menu->firstAvailableLevelGroupRect.Get(), Groups()[2]->GetComponent<engine::ui::RectTransform>());
    // Taken as a distance from the top, whatever the sign of the anchored position.
    float groupTop = std::abs(menu->firstAvailableLevelGroupRect->anchoredPosition.y);
    // A target at 0 would make the scroll check below say little, so the group has to lie further
    // down.
    EXPECT_GT(groupTop, 0);
    // The content moves by the group's distance less the offset, which leaves that much room above
    // the group.
    EXPECT_FLOAT_EQ(menu->levelItemsContainer->anchoredPosition.y, groupTop - menu->levelGroupScrollOffset);
    Frames(30);
    EXPECT_FALSE(menu->selectLevelPanel->hide);
    EXPECT_FALSE(menu->selectLevelPanel->IsMoving());

    menu->Hide();
    EXPECT_TRUE(menu->selectLevelPanel->hide);
    for (auto& rect : menu->rects) EXPECT_TRUE(rect->hide);
}

TEST_F(MainMenuViewTest, WithNoOpenGroupTheListStaysAtItsTop) {
    // No records are stored, so the total is 0 and even the first group, needing 3, stays shut.
    Publish({{1, 3, 1, 1}, {2, 3, 1, 2}, {3, 9, 1, 3}});
    menu = &LoadMenu();
    menu->scrollRect->movementType = engine::ui::MovementType::Unrestricted;
    menu->OnLevelsParsed();
    menu->TapToPlay();
    // Twice the five frames after which the scroll has happened in the test above, so a wrong
    // scroll would show by now.
    Frames(10);
    EXPECT_FALSE(menu->firstAvailableLevelGroupRect);
    EXPECT_FLOAT_EQ(menu->levelItemsContainer->anchoredPosition.y, 0);
    for (MainMenuSelectLevelItem* item : AllItems()) EXPECT_TRUE(item->isLocked) << item->level.Id;
}

TEST_F(MainMenuViewTest, AnOpenLevelGoesToTheLocationManagerAndALockedOneOnlyClicks) {
    // Both levels need 0 bottles; level 2 is locked just because level 1 has no bottle yet.
    Publish({{1, 0, 1, 1}, {2, 0, 1, 2}});
    menu = &LoadMenu();
    SceneObject& place = runtime.CreateObject("Places");
    runtime.BeginBatch();
    auto& locations = place.AddComponent<race::LocationManager>();
    locations.locations = {{"old town", 1, 1}};
    locations.lastLoadedLocationId = 1; // the street is in place: the race starts at once
    auto& race = runtime.CreateObject("Race").AddComponent<race::GameManager>();
    // The race and the menu point at each other, so these links are set before the batch ends.
    race.mainMenuView = menu;
    auto& sound = runtime.CreateObject("Sounds").AddComponent<ButtonSoundCounter>();
    menu->gameManager = &race;
    menu->soundsManagerLink = &sound;
    runtime.EndBatch();
    runtime.Frame(FRAME);
    menu->Show();
    // The levels must be known before the tap, or no list would open and there would be no items
    // to click.
    menu->OnLevelsParsed();
    menu->TapToPlay();
    Frames(30);
    std::vector<MainMenuSelectLevelItem*> items = AllItems();
    ASSERT_EQ(items.size(), 2u);
    ASSERT_TRUE(items[1]->isLocked);

    // Invokes the click handlers directly, so the lock has to be respected by the handler itself;
    // the sound plays all the same.
    items[1]->button->onClick.Invoke();
    EXPECT_EQ(sound.played, 1);
    EXPECT_EQ(race.currentLevelId, 0) << "a locked level starts nothing";
    EXPECT_FALSE(menu->selectLevelPanel->hide);

    items[0]->button->onClick.Invoke();
    // One more than before: an open level also plays the sound exactly once.
    EXPECT_EQ(sound.played, 2);
    EXPECT_EQ(race.currentLevelId, 1);
    EXPECT_TRUE(menu->selectLevelPanel->hide) << "the race's opening show puts the menu away";
}

} // namespace
} // namespace lurch::game::ui::test
