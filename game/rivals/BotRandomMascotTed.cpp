/*
 * Gives the bots random skins by weight, and hats to those that draw the mascot skin. Apply draws
 * an index for each bot, reads the skin id at the same index, and then swaps mesh, material and
 * avatar. Weights and ids are therefore parallel lists, and hatsPool shrinks as hats are handed
 * out.
 */
#include "game/rivals/BotRandomMascotTed.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/skins/SkinManager.h"

namespace lurch::game::rivals {

void Describe(engine::core::TypeBuilder<BotRandomMascotTed::BotInfo>& t) {
    using Info = BotRandomMascotTed::BotInfo;
    t.Field("skinnedMesh", &Info::skinnedMesh).Field("animator", &Info::animator).Field("hatPropMuscle", &Info::hatPropMuscle);
}

void BotRandomMascotTed::Describe(engine::core::TypeBuilder<BotRandomMascotTed>& t) {
    t.Field("skinManager", &BotRandomMascotTed::skinManager)
        .Field("randomSkinIds", &BotRandomMascotTed::randomSkinIds)
        .Field("weights", &BotRandomMascotTed::weights)
        .Field("hatsPool", &BotRandomMascotTed::hatsPool)
        .Field("bots", &BotRandomMascotTed::bots)
        .Method("Apply", &BotRandomMascotTed::Apply);
}

int BotRandomMascotTed::GetRandomWeightedIndex(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const float w = weights[i];
        // An infinite weight wins outright, as dividing it by an infinite sum would give NaN.
        if (std::isinf(w) && w > 0) return int(i);
        if (w >= 0) sum += w; // NaN compares false
    }
    const float r = engine::core::Random::Global().Value01();
    float total = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const float w = weights[i];
        if (!(w > 0)) continue;
        total += w / sum;
        if (total >= r) return int(i);
    }
    return -1;
}

void BotRandomMascotTed::Apply() {
    for (const BotInfo& bot : bots) {
        const int k = GetRandomWeightedIndex(weights);
        // No usable weight, or a weight past the end of the ids: the bot keeps its look too.
        if (k < 0 || size_t(k) >= randomSkinIds.size()) continue;
        const std::string& id = randomSkinIds[size_t(k)];
        // Such a bot keeps its hat as well, since the prop is cleared only after this.
        if (id == NONE) continue;
        engine::puppet::PropHolder* holder = bot.hatPropMuscle.Get();
        if (holder) holder->SetCurrentProp(nullptr);
        if (const skins::SkinManager* manager = skinManager.Get()) {
            const skins::Skin& skin = manager->FindSkin(id);
            if (engine::render::SkinnedMeshRenderer* body = bot.skinnedMesh.Get()) {
                // A skin that lacks a mesh or material leaves the bot's present one in place.
                if (skin.mesh) body->mesh = skin.mesh;
                if (skin.material) body->SetSharedMaterial(skin.material);
            }
            // Without a description of its own the skin leaves the bot's skeleton alone: an
            // animator with none would stop moving the body.
            if (engine::animation::Animator* animator = bot.animator.Get())
                if (skin.humanoidAvatar.asset && skin.humanoidAvatar.asset.get() != animator->Avatar())
                    animator->SetAvatar(skin.humanoidAvatar.asset);
        }
        if (id == skins::SkinManager::MASCOT_TED_SKIN && !hatsPool.empty()) {
            engine::core::SceneObject* hat = hatsPool.front().Get();
            // Each hat leaves the pool as it is given, so no two bots share an entry. Once the
            // pool is empty, further mascots go without, and a second Apply starts from what is
            // left.
            hatsPool.erase(hatsPool.begin());
            if (holder) holder->SetCurrentProp(hat);
        }
    }
}

} // namespace lurch::game::rivals
