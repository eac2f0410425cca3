#pragma once
// A drag step: the knob follows the finger within maxRange of the drag start, and the stick's
// value is its offset over maxRange.
#include <optional>

#include "engine/ui/PointerEventData.h"
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class JoystickDragSystem final : public engine::ecs::System<JoystickDragSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<JoystickComponent, DragHandlerComponent>>* _filter = nullptr;
    std::optional<engine::ui::PointerEventData> eventData; // the pointer event last handled
};

} // namespace lurch::game::entities::systems
