#pragma once
// A drag started on the stick: the base and the knob are shown and put where the finger went
// down.
#include <optional>

#include "engine/ui/PointerEventData.h"
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class JoystickBeginDragSystem final : public engine::ecs::System<JoystickBeginDragSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<JoystickComponent, BeginDragHandlerComponent>>* _filter = nullptr;
    std::optional<engine::ui::PointerEventData> eventData; // the pointer event last handled
};

} // namespace lurch::game::entities::systems
