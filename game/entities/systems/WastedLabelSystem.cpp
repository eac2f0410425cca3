/*
 * Moves each label's interpolate value towards the end its show flag names, then derives scale and
 * colour from that one value. Other systems only flip the flag, so a fade can turn round midway
 * without a jump.
 */
#include "game/entities/systems/WastedLabelSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lurch::game::entities::systems {

namespace {
// A t of 0 gives a and 1 gives b, alpha included; t is not limited here, so the caller clamps it.
engine::core::Color Blend(const engine::core::Color& a, const engine::core::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

void WastedLabelSystem::Init(engine::ecs::World& world) {
    wastedLabelFilter = &world.GetFilter<Inc<UITextComponent, RectTransformComponent, WastedLabelComponent>>();
}

void WastedLabelSystem::Run() {
    const float deltaTime = engine::core::Time::DeltaTime();
    for (std::size_t i : wastedLabelFilter->Walk()) {
        WastedLabelComponent& label = wastedLabelFilter->Get3(i);
        // At 0.98 with a frame of 0.05 the sum 1.03 is cut to 1.
        label.interpolate = std::clamp(label.interpolate + (label.show ? deltaTime : -deltaTime), 0.0f, 1.0f);
        const float t = label.interpolate;
        if (engine::ui::RectTransform* rect = wastedLabelFilter->Get2(i).rectTransform.Get())
            rect->SetLocalScale(label.hideScale + (label.showScale - label.hideScale) * t);
        if (engine::ui::Text* text = wastedLabelFilter->Get1(i).textMesh.Get())
            text->color = Blend(label.hideColor, label.showColor, t);
    }
}

} // namespace lurch::game::entities::systems
