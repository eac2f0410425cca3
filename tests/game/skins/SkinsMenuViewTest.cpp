// The skins menu over the catalogue: what its opening shows, the purchase of a random locked
// skin (paid once, stored at once, worn and shown at once), when the unlock button is off,
// and the taps on the tiles.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/skins/SkinItem.h"
#include "game/skins/SkinPreviewView.h"
#include "game/skins/SkinsMenuView.h"
#include "tests/game/skins/SkinsFixture.h"

namespace lurch::game::skins::test {
namespace {

using Ids = std::vector<std::string>;
// The tests pick their coins around this price: 499 is one short, and 1200 would pay for two
// skins.
constexpr int PRICE = 500;

// Puts a menu with one tile for each skin over the fixture's catalogue. Coins and unlocked ids
// live in the save, so a test can plant them before or after MakeMenu, as long as Show comes
// later.
class SkinsMenuViewTest : public SkinsFixture {
protected:
    // The base constructor has just reset the remote values, so the price set here holds for the
    // test; the base destructor resets it again.
    SkinsMenuViewTest() { tuning::RemoteSettingsValues::CUSTOMIZE_PRICE_DEFAULT = PRICE; }

    // Builds the catalogue first, because the menu and its tiles refer to it, and returns with the
    // menu started but not yet shown.
    SkinsMenuView& MakeMenu() {
        MakeCatalogue();
        runtime.BeginBatch();
        SkinsMenuView& menu = runtime.CreateObject("Skins Menu").AddComponent<SkinsMenuView>();
        menu.skinManager = catalogue;
        // Each tile gets its own picture, lock and model. The model is a root object, not a child
        // of the tile, so its rotation can be checked by itself.
        for (const std::string& id : SkinManager::GetAllSkinsIds()) {
            SceneObject& tile = runtime.CreateObject(id, &menu.GetTransform());
            auto& item = tile.AddComponent<SkinItem>();
            item.skinId = id;
            item.skinsMenuView = &menu;
            item.rawImage = &runtime.CreateObject("Picture", &tile.GetTransform()).AddComponent<engine::ui::RawImage>();
            item.lockImage = &runtime.CreateObject("Lock", &tile.GetTransform());
            item.previewModel = &runtime.CreateObject("Model " + id).GetTransform();
            menu.skinItems.emplace_back(&item);
        }
        SceneObject& button = runtime.CreateObject("Unlock", &menu.GetTransform());
        menu.unlockRandomButton = &button.AddComponent<engine::ui::Button>();
        menu.unlockRandomCanvasGroup = &button.AddComponent<engine::ui::CanvasGroup>();
        menu.costText = &runtime.CreateObject("Cost", &button.GetTransform()).AddComponent<engine::ui::Text>();
        tileCamera = &runtime.CreateObject("Tile Camera").AddComponent<engine::render::Camera>();
        // Off at first, so that it can only be on because the menu was shown.
        tileCamera->SetEnabled(false);
        menu.previewCameras = {tileCamera};
        auto& preview = runtime.CreateObject("Preview").AddComponent<SkinPreviewView>();
        preview.mainCamera = &runtime.CreateObject("Main Camera").AddComponent<engine::render::Camera>();
        preview.previewCamera = &runtime.CreateObject("Preview Camera").AddComponent<engine::render::Camera>();
        // The main camera is left on and this one off, so the swap made by the preview can be seen
        // in both.
        preview.previewCamera->SetEnabled(false);
        preview.previewMesh = &runtime.CreateObject("Preview Model").GetTransform();
        menu.skinPreviewView = &preview;
        runtime.EndBatch();
        // The check runs inside the event, so the preview has to be shown before onSkinBought
        // fires and not just by the end of the purchase.
        menu.onSkinBought.AddListener([this, &menu] {
            ++purchases;
            EXPECT_TRUE(menu.skinPreviewView->IsShown()) << "the scene celebrates over the preview";
        });
        // Both the catalogue and the menu start with this frame.
        Frames(1);
        return menu;
    }
    SkinItem& Tile(SkinsMenuView& menu, const std::string& id) {
        // The outcome of the search is not checked, so the id must be one from the catalogue. The
        // first star opens the iterator, the second the reference to the tile.
        return **std::find_if(menu.skinItems.begin(), menu.skinItems.end(), [&](const auto& i) { return i->skinId == id; });
    }
    // Also checks that the look agrees with the state, an alpha of 1 when the button can be
    // pressed and 0.5 when not, each time a test asks.
    static bool ButtonOn(const SkinsMenuView& menu) {
        const bool on = menu.unlockRandomButton->interactable;
        EXPECT_FLOAT_EQ(menu.unlockRandomCanvasGroup->alpha, on ? 1.0f : 0.5f);
        return on;
    }
    static void Unlocked(const Ids& ids) { SkinManager::SaveSkins(ids); }

    engine::render::Camera* tileCamera = nullptr;
    int purchases = 0; // times onSkinBought fired
};

TEST_F(SkinsMenuViewTest, TooFewCoinsBuyNothing) {
    // One coin short, the nearest amount that must still be refused.
    Prefs::SetInt("coins", PRICE - 1);
    SkinsMenuView& menu = MakeMenu();
    menu.Show();
    EXPECT_EQ(menu.costText->text, "500");
    EXPECT_TRUE(tileCamera->Enabled()) << "the tiles' pictures are drawn while the menu is open";
    EXPECT_FALSE(ButtonOn(menu));
    EXPECT_FALSE(Tile(menu, "default").isLocked);
    EXPECT_FALSE(Tile(menu, "default").lockImage->ActiveSelf());
    EXPECT_TRUE(Tile(menu, "santa").isLocked);
    EXPECT_TRUE(Tile(menu, "santa").lockImage->ActiveSelf());
    EXPECT_EQ(Tile(menu, "santa").rawImage->color, Tile(menu, "santa").lockedColor);

    // Called directly, past the disabled button, so the method itself has to refuse the purchase.
    menu.UnlockRandomSkin();
    auto disk = Reopened();
    EXPECT_EQ(disk->GetInt("coins", 0), PRICE - 1);
    EXPECT_FALSE(disk->HasKey(SkinManager::UNLOCKED_SKINS_KEY));
    EXPECT_EQ(SkinManager::LastAppliedSkinId, "default");
    EXPECT_FALSE(menu.skinPreviewView->IsShown());
    EXPECT_EQ(purchases, 0);
}

TEST_F(SkinsMenuViewTest, APurchasePaysOnceAndTheNewSkinIsWornStoredAndShown) {
    // Enough for two skins, so paying twice would leave 200 where 700 is expected.
    Prefs::SetInt("coins", 1200);
    SkinsMenuView& menu = MakeMenu();
    menu.Show();
    ASSERT_TRUE(ButtonOn(menu));
    menu.UnlockRandomSkin();

    auto disk = Reopened();
    EXPECT_EQ(disk->GetInt("coins", 0), 1200 - PRICE);
    const std::string stored = disk->GetString(SkinManager::UNLOCKED_SKINS_KEY, "");
    // The test cannot know which skin was drawn, so it reads it from the save. rfind at position 0
    // checks the beginning, and "default," is 8 characters long, so substr(8) gives the rest. Had
    // two skins been added, the rest would contain a comma and match no id.
    ASSERT_EQ(stored.rfind("default,", 0), 0u) << stored;
    const std::string bought = stored.substr(8);
    EXPECT_NE(std::find(menu.allSkins.begin(), menu.allSkins.end(), bought), menu.allSkins.end()) << stored;
    EXPECT_NE(bought, "default");
    EXPECT_EQ(disk->GetString(SkinManager::CURRENT_SKIN_KEY, ""), bought);
    EXPECT_EQ(playerBody->mesh, MeshOf(bought));
    EXPECT_EQ(SkinManager::LastAppliedSkinId, bought);

    EXPECT_TRUE(menu.skinPreviewView->IsShown());
    EXPECT_FALSE(menu.skinPreviewView->mainCamera->Enabled());
    EXPECT_TRUE(menu.skinPreviewView->previewCamera->Enabled());
    EXPECT_FALSE(tileCamera->Enabled()) << "the menu closed";
    // The 700 coins left would pay for another skin, so it is not for want of coins that the
    // button is off.
    EXPECT_FALSE(ButtonOn(menu)) << "a second tap while the panel slides out buys nothing";
    EXPECT_EQ(purchases, 1);
    // Hiding the preview gives the picture back to the main camera.
    menu.skinPreviewView->Hide();
    EXPECT_TRUE(menu.skinPreviewView->mainCamera->Enabled());
    EXPECT_FALSE(menu.skinPreviewView->previewCamera->Enabled());
}

TEST_F(SkinsMenuViewTest, TheLastLockedSkinBoughtLeavesTheButtonOffWhateverTheCoins) {
    Ids all = SkinManager::GetAllSkinsIds();
    // Everything but the last id is open, which makes the random draw certain and would show a
    // draw that never reaches the end of the list.
    Unlocked(Ids(all.begin(), all.end() - 1));
    Prefs::SetInt("coins", 5000);
    SkinsMenuView& menu = MakeMenu();
    menu.Show();
    ASSERT_TRUE(ButtonOn(menu));
    menu.UnlockRandomSkin();
    EXPECT_EQ(SkinManager::GetUnlockedSkinsIds(), all) << "the only locked one, last in the list";
    // Opened again with 4500 coins left, so only the empty list of locked skins can keep the
    // button off.
    menu.Show();
    EXPECT_FALSE(ButtonOn(menu));
    EXPECT_TRUE(menu.lockedSkins.empty());
    for (const auto& item : menu.skinItems) EXPECT_FALSE(item->isLocked) << item->skinId;
    // Called past the button once more: with nothing locked it must neither take coins nor fire
    // the event, so 4500 coins and one purchase remain.
    menu.UnlockRandomSkin();
    EXPECT_EQ(Prefs::GetInt("coins", 0), 5000 - PRICE);
    EXPECT_EQ(purchases, 1) << "nothing left to buy: no celebration";
}

// A save that lists an id twice or names a skin the catalogue lacks must neither hide the
// last locked skin from sale nor offer a purchase when nothing is left to buy.
TEST_F(SkinsMenuViewTest, RepeatsAndStrangersInTheSaveDoNotMiscountTheLockedSkins) {
    Prefs::SetInt("coins", 5000);
    SkinsMenuView& menu = MakeMenu();
    // Nine entries but only eight different ids, with "hotDog" missing. Taking the number of
    // entries for the number of open skins would make this look like a full set. It is stored
    // after MakeMenu, so Show has to read the list afresh.
    Prefs::SetString(SkinManager::UNLOCKED_SKINS_KEY, "default,comrade,comrade,octoberfest,santa,cowboy,officeman,redneck,mascotTed");
    menu.Show();
    EXPECT_TRUE(ButtonOn(menu));
    menu.UnlockRandomSkin();
    EXPECT_EQ(SkinManager::LastAppliedSkinId, "hotDog");

    // All nine ids and one stranger, ten entries in all. A button that went by the count differing
    // from nine would offer a purchase here.
    Prefs::SetString(SkinManager::UNLOCKED_SKINS_KEY,
                     "default,comrade,octoberfest,santa,cowboy,officeman,redneck,mascotTed,hotDog,pirate");
    menu.Show();
    EXPECT_FALSE(ButtonOn(menu));
    // Taken just before the call, so the check does not depend on what the first purchase cost.
    const int coins = Prefs::GetInt("coins", 0);
    menu.UnlockRandomSkin();
    EXPECT_EQ(Prefs::GetInt("coins", 0), coins);
}

TEST_F(SkinsMenuViewTest, ALockedTileIgnoresATapAndAnOpenOneIsPutOnAndClosesTheMenu) {
    Unlocked({"default", "cowboy"});
    Prefs::SetString(SkinManager::CURRENT_SKIN_KEY, "default");
    SkinsMenuView& menu = MakeMenu();
    menu.Show();
    // The reference stays good when the menu is opened again, so the same tile can be checked once
    // it is no longer selected.
    SkinItem& worn = Tile(menu, "default");
    EXPECT_TRUE(worn.isSelected);
    // Thirty frames are half a second, and the 30 degrees expected make 60 a second, or 1 degree a
    // frame. The tolerance of 1.5 thus allows for one frame more or less.
    Frames(30);
    EXPECT_NEAR(engine::core::QuatToEuler(worn.previewModel->LocalRotation()).y, 30, 1.5) << "the worn skin's model turns";

    // A locked tile must leave both the skin and the open menu as they are.
    Tile(menu, "santa").Click();
    EXPECT_EQ(SkinManager::LastAppliedSkinId, "default");
    EXPECT_TRUE(tileCamera->Enabled()) << "still open";

    // One tap does three things: it puts the skin on, saves it and closes the menu, which the tile
    // camera going off shows.
    Tile(menu, "cowboy").Click();
    EXPECT_EQ(SkinManager::LastAppliedSkinId, "cowboy");
    EXPECT_EQ(Reopened()->GetString(SkinManager::CURRENT_SKIN_KEY, ""), "cowboy");
    EXPECT_FALSE(tileCamera->Enabled());

    // Opening the menu again moves the selection to the skin now worn. The former tile's model
    // must be back at exactly no rotation, not just have stopped where it was.
    menu.Show();
    EXPECT_TRUE(Tile(menu, "cowboy").isSelected);
    EXPECT_FALSE(worn.isSelected);
    EXPECT_EQ(worn.previewModel->LocalRotation(), engine::core::IdentityQuat()) << "set back when deselected";
}

} // namespace
} // namespace lurch::game::skins::test
