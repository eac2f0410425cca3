#pragma once
// Fades each "wasted" label between its hidden and shown looks (scale and colour), a full fade
// in one second of game time.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class WastedLabelSystem final : public engine::ecs::System<WastedLabelSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    Filter<Inc<UITextComponent, RectTransformComponent, WastedLabelComponent>>* wastedLabelFilter = nullptr;
};

} // namespace lurch::game::entities::systems
