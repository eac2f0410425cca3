/*
 * Runs the skins menu from the save: Show reads the chosen skin, the coins and the unlocked ids,
 * works out what is still locked, and sets the tiles and the buy button to match. A tap on a tile
 * applies its skin through SkinManager, while UnlockRandomSkin draws from the locked list, stores
 * the result and hands the screen to the preview. Both end by hiding the menu. The lists and the
 * coin count stay in the component between calls, so a purchase relies on an earlier Show.
 */
#include "game/skins/SkinsMenuView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "game/skins/SkinItem.h"
#include "game/skins/SkinManager.h"
#include "game/skins/SkinPreviewView.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/RectTransformLerp.h"

namespace lurch::game::skins {

using engine::storage::Prefs;
using tuning::RemoteSettingsValues;

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A negative price would pay the player for a skin: such a tuning value sells nothing.
bool PriceIsSound() {
    // Zero is allowed and makes the skins free.
    if (RemoteSettingsValues::CUSTOMIZE_PRICE_DEFAULT >= 0) return true;
    // Shared by all calls, so a bad price is logged once per run and not at each opening.
    static bool reported = false;
    if (!reported)
        engine::core::Log::Error("SkinsMenuView: customize_price_default is " +
                                 std::to_string(RemoteSettingsValues::CUSTOMIZE_PRICE_DEFAULT) + "; no skin is sold");
    reported = true;
    return false;
}

} // namespace

void SkinsMenuView::Describe(engine::core::TypeBuilder<SkinsMenuView>& t) {
    t.Field("rects", &SkinsMenuView::rects)
        .Field("skinItems", &SkinsMenuView::skinItems)
        .Field("skinManager", &SkinsMenuView::skinManager)
        .Field("skinPreviewView", &SkinsMenuView::skinPreviewView)
        .Field("mainMenu", &SkinsMenuView::mainMenu)
        .Field("previewCameras", &SkinsMenuView::previewCameras)
        .Field("unlockedSkins", &SkinsMenuView::unlockedSkins)
        .Field("allSkins", &SkinsMenuView::allSkins)
        .Field("lockedSkins", &SkinsMenuView::lockedSkins)
        .Field("currentCoins", &SkinsMenuView::currentCoins)
        .Field("selectedSkin", &SkinsMenuView::selectedSkin)
        .Field("unlockRandomButton", &SkinsMenuView::unlockRandomButton)
        .Field("unlockRandomCanvasGroup", &SkinsMenuView::unlockRandomCanvasGroup)
        .Field("costText", &SkinsMenuView::costText)
        .Field("onSkinBought", &SkinsMenuView::onSkinBought)
        .Method("Show", &SkinsMenuView::Show)
        .Method("Hide", &SkinsMenuView::Hide)
        .Method("UnlockRandomSkin", &SkinsMenuView::UnlockRandomSkin)
        .Method("EnableButton", &SkinsMenuView::EnableButton)
        .Method("DisableButton", &SkinsMenuView::DisableButton);
}

void SkinsMenuView::Show() {
    for (auto& rect : rects)
        if (rect) rect->Show();
    for (auto& camera : previewCameras)
        if (camera) camera->SetEnabled(true);
    const int price = RemoteSettingsValues::CUSTOMIZE_PRICE_DEFAULT;
    if (costText) costText->text = std::to_string(price);

    selectedSkin = Prefs::GetString(SkinManager::CURRENT_SKIN_KEY, SkinManager::DEFAULT_SKIN);
    for (auto& item : skinItems) {
        if (!item) continue;
        if (item->skinId == selectedSkin)
            item->Select();
        else
            item->Deselect();
    }
    currentCoins = Prefs::GetInt(COINS_KEY, 0);

    allSkins = SkinManager::GetAllSkinsIds();
    unlockedSkins = SkinManager::GetUnlockedSkinsIds();
    // Locked is the catalogue less the unlocked ids, in catalogue order: with default, comrade and
    // santa in the catalogue and only default unlocked, comrade and santa remain. An id listed
    // twice isn't found the second time and changes nothing.
    lockedSkins = allSkins;
    for (const std::string& id : unlockedSkins)
        if (auto it = std::find(lockedSkins.begin(), lockedSkins.end(), id); it != lockedSkins.end()) lockedSkins.erase(it);
    for (auto& item : skinItems) {
        if (!item) continue;
        if (Contains(unlockedSkins, item->skinId))
            item->Unlock();
        else
            item->Lock();
    }
    // "Nothing left to buy" is an empty locked list: a count of the unlocked ids could be
    // fooled by a save that lists an id twice.
    if (currentCoins < price || lockedSkins.empty() || !PriceIsSound())
        DisableButton();
    else
        EnableButton();
}

void SkinsMenuView::Hide() {
    for (auto& rect : rects)
        if (rect) rect->Hide();
    for (auto& camera : previewCameras)
        if (camera) camera->SetEnabled(false);
}

// A tap on a locked tile leaves the menu open. The skin is looked up by the tile's id, and an id
// outside the catalogue puts on the default skin.
void SkinsMenuView::SkinItemClicked(SkinItem& sender) {
    if (sender.isLocked) return;
    if (SkinManager* manager = skinManager.Get()) manager->ChangeSkin(manager->FindSkin(sender.skinId), true);
    Hide();
}

// Spends from the coins and locked ids that Show read last, and updates both so that they match
// what is stored.
void SkinsMenuView::UnlockRandomSkin() {
    const int price = RemoteSettingsValues::CUSTOMIZE_PRICE_DEFAULT;
    // The button is off in these cases; this holds for calls from elsewhere too.
    if (lockedSkins.empty() || currentCoins < price || !PriceIsSound()) return;
    const size_t k = size_t(engine::core::Random::Global().Range(0, int(lockedSkins.size())));
    // A copy, because the erase below shifts the later ids down and a reference would then name
    // another skin.
    const std::string id = lockedSkins[k];
    lockedSkins.erase(lockedSkins.begin() + std::ptrdiff_t(k));
    unlockedSkins.push_back(id);
    // The skin is stored before the coins are taken, so a stop in between leaves the player with
    // an unpaid skin, not a payment without one.
    SkinManager::SaveSkins(unlockedSkins);
    if (SkinManager* manager = skinManager.Get()) manager->ChangeSkin(manager->FindSkin(id), true);
    // The check above keeps this from going below zero: 120 coins at a price of 100 leave 20.
    currentCoins -= price;
    Prefs::SetInt(COINS_KEY, currentCoins);
    (void)Prefs::Save(); // the store logs a refused write itself
    DisableButton(); // the panel is still sliding out: a second tap on it buys nothing
    Hide();
    if (ui::MainMenuView* menu = mainMenu.Get()) menu->Hide();
    if (SkinPreviewView* preview = skinPreviewView.Get()) preview->Show();
    // Comes last, so listeners find the coins stored and the preview already up.
    onSkinBought.Invoke();
}

void SkinsMenuView::EnableButton() {
    if (unlockRandomButton) unlockRandomButton->interactable = true;
    if (unlockRandomCanvasGroup) unlockRandomCanvasGroup->alpha = 1;
}

void SkinsMenuView::DisableButton() {
    if (unlockRandomButton) unlockRandomButton->interactable = false;
    // The half alpha only shows the state; it is the interactable flag that stops taps.
    if (unlockRandomCanvasGroup) unlockRandomCanvasGroup->alpha = 0.5f;
}

} // namespace lurch::game::skins
