/*
 * Puts a skin on the player and on the preview model, and keeps the worn and the unlocked ids in
 * the preferences. Every way of changing skin looks the record up with FindSkin and ends in the
 * ChangeSkin that takes a record. The unlocked list is one comma-separated text, which SaveSkins
 * writes and GetUnlockedSkinsIds reads back, dropping what the catalogue does not know.
 */
#include "game/skins/SkinManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"

namespace lurch::game::skins {

using engine::storage::Prefs;

namespace {

// Returns a view into the caller's text, not a copy, so that text must outlive the result.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

void Dress(engine::render::SkinnedMeshRenderer* body, const Skin& skin) {
    if (!body) return;
    // A record the scene left without a mesh or material keeps the body's own, so he never
    // turns invisible.
    if (skin.mesh) body->mesh = skin.mesh;
    if (skin.material) body->SetSharedMaterial(skin.material);
}

} // namespace

void SkinManager::Describe(engine::core::TypeBuilder<SkinManager>& t) {
    t.Field("defaultSkin", &SkinManager::defaultSkin)
        .Field("skins", &SkinManager::skins)
        .Field("playerSkinnedMeshRenderer", &SkinManager::playerSkinnedMeshRenderer)
        .Field("playerAnimator", &SkinManager::playerAnimator)
        .Field("playerHatPropMuscle", &SkinManager::playerHatPropMuscle)
        .Field("previewViewSkinnedMeshRenderer", &SkinManager::previewViewSkinnedMeshRenderer)
        .Field("previewSkinHats", &SkinManager::previewSkinHats)
        .Method("ChangeSkin", static_cast<void (SkinManager::*)(const std::string&)>(&SkinManager::ChangeSkin));
}

// Not saved again: should the stored id match no record, the default is worn but the stored choice
// stays as it was.
void SkinManager::Start() { ChangeSkin(FindSkin(Prefs::GetString(CURRENT_SKIN_KEY, DEFAULT_SKIN)), false); }

// Falls back to the default record, so a caller always gets something to wear. The reference
// points into this manager's own data and holds only while the list is unchanged.
const Skin& SkinManager::FindSkin(std::string_view skinId) const {
    for (const Skin& skin : skins)
        if (skin.id == skinId) return skin;
    return defaultSkin;
}

void SkinManager::ChangeSkin(const Skin& chosen, bool save) {
    // A copy: the record may belong to a list that a listener changes meanwhile.
    const Skin skin = chosen;
    // All preview hats go off before the chosen one comes on; the other way round, this loop could
    // hide it again.
    for (const auto& hat : previewSkinHats)
        if (hat) hat->SetActive(false);
    if (skin.previewHat) skin.previewHat->SetActive(true);
    Dress(previewViewSkinnedMeshRenderer.Get(), skin);
    Dress(playerSkinnedMeshRenderer.Get(), skin);
    if (engine::animation::Animator* animator = playerAnimator.Get()) {
        // A skin without its own skeleton description takes the default skin's, so the one from
        // the skin worn before does not linger.
        auto avatar = skin.humanoidAvatar.asset ? skin.humanoidAvatar.asset : defaultSkin.humanoidAvatar.asset;
        // Without any description he keeps his own; the same one is not bound again.
        if (avatar && avatar.get() != animator->Avatar()) animator->SetAvatar(avatar);
    }
    if (engine::puppet::PropHolder* holder = playerHatPropMuscle.Get()) {
        // Emptied first, so a skin without hats leaves the head bare instead of keeping the last
        // skin's hat.
        holder->SetCurrentProp(nullptr);
        if (!skin.hats.empty())
            holder->SetCurrentProp(skin.hats[size_t(engine::core::Random::Global().Range(0, int(skin.hats.size())))].Get());
    }
    // The id of the record really worn: after a failed lookup this is the default record's id, not
    // the one asked for, and the same goes for what is saved below.
    LastAppliedSkinId = skin.id;
    if (save) {
        Prefs::SetString(CURRENT_SKIN_KEY, skin.id);
        (void)Prefs::Save(); // the store logs a refused write itself
    }
}

void SkinManager::ChangeSkin(const std::string& skinId, bool save) { ChangeSkin(FindSkin(skinId), save); }

void SkinManager::ChangeSkin(const std::string& skinId) { ChangeSkin(FindSkin(skinId), true); }

void SkinManager::SaveSkins(const std::vector<std::string>& ids) {
    // An empty list leaves the stored one as it is. It also guarantees that there is a last comma
    // to remove below.
    if (ids.empty()) return;
    std::string joined;
    for (const std::string& id : ids) joined += id + ",";
    // Drops the comma after the last id: "a,b," becomes "a,b". Left in, it would read back as an
    // empty piece and mark the list as damaged.
    joined.pop_back();
    Prefs::SetString(UNLOCKED_SKINS_KEY, joined);
    (void)Prefs::Save();
}

// Splits the stored text at its commas, trims each piece and keeps known ids once, in stored
// order. With a and b in the catalogue, "a, b,a" yields a and b; the blank and the repeat both
// mark the text as damaged, which leads to a warning. The stored text itself is not mended here.
std::vector<std::string> SkinManager::GetUnlockedSkinsIds() {
    const std::string stored = Prefs::GetString(UNLOCKED_SKINS_KEY, DEFAULT_SKIN);
    const std::vector<std::string> catalogue = GetAllSkinsIds();
    std::vector<std::string> ids;
    bool damaged = false;
    // With `<=` an empty text, or one ending in a comma, still yields its empty last piece. After
    // the last piece `from` is size + 1, which ends the loop.
    for (size_t from = 0; from <= stored.size();) {
        size_t to = stored.find(',', from);
        if (to == std::string::npos) to = stored.size();
        const std::string piece(Trimmed(std::string_view(stored).substr(from, to - from)));
        const bool known = std::find(catalogue.begin(), catalogue.end(), piece) != catalogue.end();
        const bool repeated = std::find(ids.begin(), ids.end(), piece) != ids.end();
        if (known && !repeated) ids.push_back(piece);
        // A piece shorter than its slot had blanks around it: it is still kept, but the text
        // counts as damaged.
        damaged = damaged || !known || repeated || piece.size() != to - from;
        from = to + 1;
    }
    // Whatever the save holds, the player has at least the default skin.
    if (ids.empty()) ids.push_back(DEFAULT_SKIN);
    // Every menu opening reads the list again: one report per damaged text is enough.
    static std::string reported;
    if (damaged && stored != reported) {
        reported = stored;
        std::string kept;
        for (const std::string& id : ids) kept += (kept.empty() ? "" : ",") + id;
        engine::core::Log::Warning("save: \"" + std::string(UNLOCKED_SKINS_KEY) + "\" is not a list of skin ids (\"" + stored +
                                   "\"); kept: " + kept);
    }
    return ids;
}

// The ids that count as known when the unlocked list is read. An id missing here is dropped from
// that list even if the player had unlocked it.
std::vector<std::string> SkinManager::GetAllSkinsIds() {
    return {DEFAULT_SKIN,   COMRADE_SKIN,  OCTOBERFEST_SKIN,   SANTA_SKIN,  COWBOY_SKIN,
            OFFICEMAN_SKIN, REDNECK_SKIN, MASCOT_TED_SKIN, HOT_DOG_SKIN};
}

} // namespace lurch::game::skins
