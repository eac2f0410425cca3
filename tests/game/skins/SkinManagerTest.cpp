// The skin catalogue: its ids and looks, what a first launch and a stale save wear, what a
// change of skin dresses and stores, and the unlocked list in the save, damaged ones included.
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/skins/RandomHat.h"
#include "tests/game/skins/SkinsFixture.h"

namespace lurch::game::skins::test {
namespace {

using Ids = std::vector<std::string>;

// Adds a count of the reports about the unlocked list to the shared fixture. The list is read and
// written through static calls, so the tests about it alone need no catalogue.
class SkinManagerTest : public SkinsFixture {
protected:
    // Counts the warnings that mention the list's key, at most one for each line, since the
    // comparison adds 0 or 1. Other warnings do not count.
    int Reports() const {
        int n = 0;
        for (const std::string& line : log.Messages(engine::core::LogLevel::Warning)) n += line.find("unlockedSkins") != std::string::npos;
        return n;
    }
};

TEST_F(SkinManagerTest, NineIdsInCatalogueOrderEachWithItsOwnLook) {
    // The order matters elsewhere: the fixture takes the first entry as the default skin, and
    // other tests rely on "hotDog" being the last.
    const Ids ids = {"default", "comrade", "octoberfest", "santa", "cowboy", "officeman", "redneck", "mascotTed", "hotDog"};
    EXPECT_EQ(SkinManager::GetAllSkinsIds(), ids);
    // The sets hold addresses, so two skins sharing a mesh would leave 8 entries instead of 9.
    std::set<const void*> meshes, materials;
    for (const std::string& id : ids) {
        // Stops the test here, so that no null gets into the sets.
        ASSERT_NE(MeshOf(id), nullptr) << id;
        ASSERT_NE(MaterialOf(id), nullptr) << id;
        meshes.insert(MeshOf(id).get());
        materials.insert(MaterialOf(id).get());
    }
    EXPECT_EQ(meshes.size(), ids.size());
    EXPECT_EQ(materials.size(), ids.size());
    EXPECT_FALSE(log.Contains("skins:", engine::core::LogLevel::Error));
}

TEST_F(SkinManagerTest, AFirstLaunchWearsTheDefaultSkinAndWritesNothing) {
    MakeCatalogue();
    // The catalogue's Start comes with this frame; before it nobody is dressed.
    Frames(1);
    EXPECT_EQ(playerBody->mesh, MeshOf("default"));
    EXPECT_EQ(previewBody->SharedMaterial(), MaterialOf("default"));
    // The runner wears the hat object of the record itself, not a copy of it.
    EXPECT_EQ(hatHolder->CurrentProp(), catalogue->FindSkin("default").hats[0].Get());
    EXPECT_EQ(SkinManager::LastAppliedSkinId, "default");
    // Asks whether the key exists, because reading it with a fallback could not tell a written
    // "default" from nothing at all.
    EXPECT_FALSE(Prefs::HasKey(SkinManager::CURRENT_SKIN_KEY));
    EXPECT_FALSE(Prefs::HasKey(SkinManager::UNLOCKED_SKINS_KEY));
    EXPECT_EQ(SkinManager::GetUnlockedSkinsIds(), Ids{"default"});
}

TEST_F(SkinManagerTest, AStoredSkinOutsideTheCatalogueFallsBackToDefaultAndKeepsTheUnlockedList) {
    // Stored before the catalogue is made, since the stored skin is put on when it starts.
    Prefs::SetString(SkinManager::CURRENT_SKIN_KEY, "pirate");
    Prefs::SetString(SkinManager::UNLOCKED_SKINS_KEY, "default,santa");
    MakeCatalogue();
    Frames(1);
    EXPECT_EQ(playerBody->mesh, MeshOf("default"));
    EXPECT_EQ(SkinManager::LastAppliedSkinId, "default");
    EXPECT_EQ(SkinManager::GetUnlockedSkinsIds(), (Ids{"default", "santa"}));
    EXPECT_EQ(Reopened()->GetString(SkinManager::CURRENT_SKIN_KEY, ""), "pirate") << "re-applied without saving";
}

TEST_F(SkinManagerTest, ChangingSkinDressesRunnerAndPreviewAndIsSavedAtOnce) {
    // The edit comes after the records are filled and before the catalogue wakes, so the stripped
    // skin is in place from the start.
    MakeCatalogue([](SkinManager& m) {
        Skin& bare = m.skins.back(); // hotDog: no hats, no skeleton description of its own
        bare.hats.clear();
        bare.humanoidAvatar = {};
    });
    Frames(1);
    catalogue->ChangeSkin("santa");
    EXPECT_EQ(playerBody->mesh, MeshOf("santa"));
    EXPECT_EQ(playerBody->SharedMaterial(), MaterialOf("santa"));
    EXPECT_EQ(previewBody->mesh, MeshOf("santa"));
    // Held by reference over the next change of skin, so that the hat just taken off can still be
    // checked.
    const Skin& santa = catalogue->FindSkin("santa");
    EXPECT_EQ(hatHolder->CurrentProp(), santa.hats[0].Get());
    // Goes through every preview hat, so one left on from the default skin would be caught as
    // well.
    for (const auto& hat : catalogue->previewSkinHats) EXPECT_EQ(hat->ActiveSelf(), hat == santa.previewHat) << hat->Name();
    EXPECT_EQ(SkinManager::LastAppliedSkinId, "santa");
    EXPECT_EQ(Reopened()->GetString(SkinManager::CURRENT_SKIN_KEY, ""), "santa");

    // The second argument turns saving off: the runner is dressed, but the file goes on naming
    // "santa".
    catalogue->ChangeSkin("hotDog", false);
    EXPECT_EQ(hatHolder->CurrentProp(), nullptr) << "a skin without hats leaves the head bare";
    EXPECT_FALSE(santa.hats[0]->ActiveSelf());
    EXPECT_EQ(playerAnimator->Avatar(), skeleton.get()) << "the default skin's description stands in";
    EXPECT_EQ(Reopened()->GetString(SkinManager::CURRENT_SKIN_KEY, ""), "santa") << "not saved";
    // Compares addresses. An id that differs only in a capital letter is unknown, and the answer
    // is then the defaultSkin member itself, not the equal record in the list.
    EXPECT_EQ(&catalogue->FindSkin("Santa"), &catalogue->defaultSkin) << "ids are exact";
}

TEST_F(SkinManagerTest, TheUnlockedListRoundTripsThroughTheSave) {
    SkinManager::SaveSkins({"default", "santa", "mascotTed"});
    EXPECT_EQ(Reopened()->GetString(SkinManager::UNLOCKED_SKINS_KEY, ""), "default,santa,mascotTed");
    EXPECT_EQ(SkinManager::GetUnlockedSkinsIds(), (Ids{"default", "santa", "mascotTed"}));
    // The list saved before must survive this call, so the same three ids are expected again.
    SkinManager::SaveSkins({});
    EXPECT_EQ(SkinManager::GetUnlockedSkinsIds(), (Ids{"default", "santa", "mascotTed"})) << "an empty list stores nothing";
    EXPECT_EQ(Reports(), 0);
}

TEST_F(SkinManagerTest, ADamagedUnlockedListKeepsItsGoodEntriesAndIsReportedOnce) {
    // The text as it lies in the save and the ids that should be left of it.
    struct Case {
        const char* stored;
        Ids kept;
    };
    // Unknown, empty and repeated pieces are dropped, spaces are trimmed, and the order of the
    // rest is kept. "default" is not added to a list with a good entry, so "santa,santa,cowboy"
    // gives just two ids; it stands in only when nothing usable is left.
    const Case cases[] = {
        {"default,sant", {"default"}},                       // cut short
        {"default,,cowboy,", {"default", "cowboy"}},          // empty pieces
        {"santa,santa,cowboy", {"santa", "cowboy"}},          // a repeat
        {" default , hotDog", {"default", "hotDog"}},         // edited by hand
        {"#!%", {"default"}},                                 // nothing usable
        {"", {"default"}},
    };
    for (const Case& c : cases) {
        // Each case counts its own reports from zero.
        log.Clear();
        Prefs::SetString(SkinManager::UNLOCKED_SKINS_KEY, c.stored);
        EXPECT_EQ(SkinManager::GetUnlockedSkinsIds(), c.kept) << '"' << c.stored << '"';
        // The second read must give the same ids without a second warning, so the count below
        // stays at 1 after two reads.
        EXPECT_EQ(SkinManager::GetUnlockedSkinsIds(), c.kept);
        EXPECT_EQ(Reports(), 1) << '"' << c.stored << '"';
    }
}

TEST_F(SkinManagerTest, ARandomHatPutsACopyOfOneOfItsHatsOnTheHead) {
    MakeCatalogue();
    // Keeps RandomHat from waking before its hats and its holder are set.
    runtime.BeginBatch();
    SceneObject& pedestrian = runtime.CreateObject("Pedestrian");
    auto& holder = runtime.CreateObject("Head", &pedestrian.GetTransform()).AddComponent<engine::puppet::PropHolder>();
    auto& random = pedestrian.AddComponent<RandomHat>();
    // Hangs under the fixture's hats object, which exists only once MakeCatalogue has run.
    SceneObject& bowler = runtime.CreateObject("Bowler", &hats->GetTransform());
    bowler.SetActive(false);
    // With one hat in the list the random choice is certain, and the name below can be checked.
    random.hats = {&bowler};
    random.headPropMuscle = &holder;
    runtime.EndBatch();
    Frames(1);
    ASSERT_NE(holder.CurrentProp(), nullptr);
    EXPECT_NE(holder.CurrentProp(), &bowler) << "a copy, so the original can dress others";
    EXPECT_EQ(holder.CurrentProp()->Name(), "Bowler");
    EXPECT_FALSE(bowler.ActiveSelf());
}

} // namespace
} // namespace lurch::game::skins::test
