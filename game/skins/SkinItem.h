#pragma once
// One tile of the skins menu: the live picture of its skin's model, a lock over the skins not
// yet bought, and a tap that hands the tile to the menu. The tile of the skin being worn turns
// its model.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"

namespace lurch::game::skins {

class SkinsMenuView;

class SkinItem final : public engine::core::Component {
    LURCH_TYPE(SkinItem)
public:
    // Degrees per second of game time.
    static constexpr float TURN_SPEED = 60;

    std::string skinId;
    engine::core::Ref<SkinsMenuView> skinsMenuView;
    engine::core::Ref<engine::ui::RawImage> rawImage;
    engine::core::Ref<engine::core::SceneObject> lockImage;
    engine::core::Color lockedColor{0.45f, 0.45f, 0.5f, 1};
    engine::core::Color unlockedColor{1, 1, 1, 1};
    engine::core::Ref<engine::core::Transform> previewModel;
    bool isSelected = false;
    bool isLocked = false;

    void Click();
    void Lock();
    void Unlock();
    void Select();
    void Deselect();

    void Update() override;
};

} // namespace lurch::game::skins
