#pragma once
// The skins menu: one tile per skin with a live picture of it, the locked ones greyed under a
// lock, and one button that buys a random locked skin for the tuning price in coins. A tap on
// an unlocked tile puts that skin on; a purchase puts the new skin on at once and shows it
// full screen, where `onSkinBought` lets the scene celebrate it (sparkles round the model).
// Every opening reads the coins, the unlocked set and the current skin afresh.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace lurch::game::ui {
class MainMenuView;
class RectTransformLerp;
} // namespace lurch::game::ui

namespace lurch::game::skins {

class SkinItem;
class SkinManager;
class SkinPreviewView;

class SkinsMenuView final : public engine::core::Component {
    LURCH_TYPE(SkinsMenuView)
public:
    static constexpr const char* COINS_KEY = "coins";

    std::vector<engine::core::Ref<ui::RectTransformLerp>> rects;
    std::vector<engine::core::Ref<SkinItem>> skinItems;
    engine::core::Ref<SkinManager> skinManager;
    engine::core::Ref<SkinPreviewView> skinPreviewView;
    engine::core::Ref<ui::MainMenuView> mainMenu;
    // Draw the tiles' pictures; on only while the menu is shown.
    std::vector<engine::core::Ref<engine::render::Camera>> previewCameras;
    std::vector<std::string> unlockedSkins;
    std::vector<std::string> allSkins;
    std::vector<std::string> lockedSkins;
    std::int32_t currentCoins = 0;
    std::string selectedSkin;
    engine::core::Ref<engine::ui::Button> unlockRandomButton;
    engine::core::Ref<engine::ui::CanvasGroup> unlockRandomCanvasGroup;
    engine::core::Ref<engine::ui::Text> costText;
    // After a purchase, once the new skin is on and its preview shown.
    engine::core::Event<> onSkinBought;

    void Show();
    void Hide();
    void SkinItemClicked(SkinItem& sender);
    void UnlockRandomSkin();
    void EnableButton();
    void DisableButton();
};

} // namespace lurch::game::skins
