#pragma once
// The skin catalogue of the root scene: the nine looks a player can wear, which one he wears
// and which ones he has unlocked, both kept in the save. Applying a skin dresses the player's
// runner (body, skeleton description, a random hat of the skin) and the skin preview's model,
// and records the id for the race-start report.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/puppet/PropHolder.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/skins/Skin.h"

namespace lurch::game::skins {

class SkinManager final : public engine::core::Component {
    LURCH_TYPE(SkinManager)
public:
    using Skin = skins::Skin;

    // The ids in catalogue order, the order of GetAllSkinsIds.
    static constexpr const char* DEFAULT_SKIN = "default";
    static constexpr const char* COMRADE_SKIN = "comrade";
    static constexpr const char* OCTOBERFEST_SKIN = "octoberfest";
    static constexpr const char* SANTA_SKIN = "santa";
    static constexpr const char* COWBOY_SKIN = "cowboy";
    static constexpr const char* OFFICEMAN_SKIN = "officeman";
    static constexpr const char* REDNECK_SKIN = "redneck";
    static constexpr const char* MASCOT_TED_SKIN = "mascotTed";
    static constexpr const char* HOT_DOG_SKIN = "hotDog";

    // Save entries: the skin chosen last, and the unlocked ids joined by ",".
    static constexpr const char* CURRENT_SKIN_KEY = "currentSkin";
    static constexpr const char* UNLOCKED_SKINS_KEY = "unlockedSkins";

    // The id of the skin applied last, for the whole run; "default" until one is applied.
    static inline std::string LastAppliedSkinId = DEFAULT_SKIN;

    Skin defaultSkin; // what an id outside the catalogue resolves to
    std::vector<Skin> skins;
    engine::core::Ref<engine::render::SkinnedMeshRenderer> playerSkinnedMeshRenderer;
    engine::core::Ref<engine::animation::Animator> playerAnimator; // may be empty
    engine::core::Ref<engine::puppet::PropHolder> playerHatPropMuscle;
    engine::core::Ref<engine::render::SkinnedMeshRenderer> previewViewSkinnedMeshRenderer;
    std::vector<engine::core::Ref<engine::core::SceneObject>> previewSkinHats;

    // Puts the stored skin on again (a fresh random hat) without saving.
    void Start() override;

    // The first skin of the catalogue with that id (exact case), else defaultSkin.
    const Skin& FindSkin(std::string_view skinId) const;
    void ChangeSkin(const Skin& skin, bool save);
    void ChangeSkin(const std::string& skinId, bool save);
    void ChangeSkin(const std::string& skinId);

    // Stores the ids as "unlockedSkins" and writes the save; an empty list stores nothing.
    static void SaveSkins(const std::vector<std::string>& ids);
    // The stored unlocked ids ("default" when there are none). A text that is not a list of
    // catalogue ids (edited by hand, cut short) keeps its good entries, in order and without
    // repeats; the text is reported once in the log.
    static std::vector<std::string> GetUnlockedSkinsIds();
    static std::vector<std::string> GetAllSkinsIds();
};

} // namespace lurch::game::skins
