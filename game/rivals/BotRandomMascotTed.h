#pragma once
// The rivals' skin lottery: when a race starts, each bot draws a skin from the scene's list by
// weight, so the rivals look different from race to race. "none" leaves a bot as it is; a bot
// that draws the mascot's skin also gets a hat from the pool, each hat going to one bot only.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/puppet/PropHolder.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lurch::game::skins {
class SkinManager;
}

namespace lurch::game::rivals {

class BotRandomMascotTed final : public engine::core::Component {
    LURCH_TYPE(BotRandomMascotTed)
public:
    // The id that keeps a bot's look.
    static constexpr const char* NONE = "none";

    struct BotInfo {
        engine::core::Ref<engine::render::SkinnedMeshRenderer> skinnedMesh;
        engine::core::Ref<engine::animation::Animator> animator;
        engine::core::Ref<engine::puppet::PropHolder> hatPropMuscle;
    };

    engine::core::Ref<skins::SkinManager> skinManager;
    std::vector<std::string> randomSkinIds;
    std::vector<float> weights; // one per entry of randomSkinIds
    std::vector<engine::core::Ref<engine::core::SceneObject>> hatsPool; // only shrinks
    std::vector<BotInfo> bots;

    // An index drawn with probability weight / sum over the weights that are positive numbers
    // (an infinite weight wins at once); -1 when none is.
    static int GetRandomWeightedIndex(const std::vector<float>& weights);
    // Dresses every bot once, in list order.
    void Apply();
};

void Describe(engine::core::TypeBuilder<BotRandomMascotTed::BotInfo>& type);

} // namespace lurch::game::rivals
