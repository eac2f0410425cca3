// The level catalogue's small pieces: the bottle total from the stored records, the groups of
// the level list and the panel pictures.
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "game/race/Bottles.h"
#include "game/race/LevelGroup.h"
#include "tests/game/race/RaceFixture.h"

namespace lurch::game::race::testing {
namespace {

using engine::storage::Prefs;
using tuning::Level;

class CatalogueTest : public RaceFixture {};

// Each list entry adds the record stored under its id: 3 for level 4, 1 for level 5 and nothing
// for level 6, which has no record, so 4. The 3 inside level 6's own entry does not count, nor
// does the record of the unlisted level 7.
TEST_F(CatalogueTest, TheBottleTotalSumsTheStoredRecordsOfTheListedLevels) {
    EXPECT_EQ(Bottles::GetBottlesCount(std::shared_ptr<std::vector<Level>>()), 0) << "no list";
    const std::vector<Level> levels = {{4, 0, 1, 1}, {5, 0, 1, 1}, {6, 3, 1, 1}};
    EXPECT_EQ(Bottles::GetBottlesCount(levels), 0) << "no records yet";
    Prefs::SetInt("level_record_4", 3);
    Prefs::SetInt("level_record_5", 1);
    Prefs::SetInt("level_record_7", 2); // a level that is not listed
    EXPECT_EQ(Bottles::GetBottlesCount(levels), 4);
    EXPECT_EQ(Bottles::GetBottlesCount(std::make_shared<std::vector<Level>>(levels)), 4);
    EXPECT_EQ(Bottles::GetBottlesCount({{4, 0, 1, 1}, {4, 0, 1, 1}}), 6) << "listed twice, counted twice";
    EXPECT_EQ(Bottles::GetBottlesCount(std::vector<Level>{}), 0);
}

// The match is exact: 6 finds nothing, although groups with fewer bottles exist. The result points
// into the vector passed in, so it is compared by address, which also tells the two groups of 3
// apart.
TEST_F(CatalogueTest, AGroupIsFoundByItsBottlesTheFirstOfEqualOnes) {
    std::vector<LevelGroup> groups = {{0, {{1, 0, 1, 1}}}, {3, {{2, 3, 1, 1}}}, {3, {{3, 3, 1, 1}}}};
    EXPECT_EQ(LevelGroup::GetGroup(3, groups), &groups[1]);
    EXPECT_EQ(LevelGroup::GetGroup(0, groups), &groups[0]);
    EXPECT_EQ(LevelGroup::GetGroup(6, groups), nullptr);
    EXPECT_EQ(LevelGroup::GetGroup(0, std::vector<LevelGroup>{}), nullptr);
}

TEST_F(CatalogueTest, ThePanelPicturesAreThoseOfTheRootSceneThatWokeLast) {
    auto picture = [](const char* name) {
        auto sprite = std::make_shared<engine::ui::Sprite>();
        sprite->name = name;
        return engine::ui::SpritePtr(sprite);
    };
    const std::vector<engine::ui::SpritePtr> first = {picture("a"), picture("b")};
    const std::vector<engine::ui::SpritePtr> second = {picture("c")};
    // No frame runs between adding the component and the check, so the shared list has to be taken
    // over as the component wakes.
    Add<Levels>(Object("Levels"), [&](Levels& l) { l.panelSprites = first; });
    EXPECT_EQ(Levels::PANEL_SPRITES, first);
    EXPECT_EQ(Levels::PanelSprite(2), first[1]) << "Sprite numbers count from 1";
    EXPECT_EQ(Levels::PanelSprite(0), nullptr);
    EXPECT_EQ(Levels::PanelSprite(3), nullptr);
    // The second list replaces the first instead of extending it, so number 1 now gives "c".
    // Numbers outside 1 to the list's size give null, as 0 and 3 did for two pictures.
    Add<Levels>(Object("Levels"), [&](Levels& l) { l.panelSprites = second; });
    EXPECT_EQ(Levels::PANEL_SPRITES, second);
    EXPECT_EQ(Levels::PanelSprite(1).get(), second[0].get());
}

} // namespace
} // namespace lurch::game::race::testing
