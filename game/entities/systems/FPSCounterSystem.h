#pragma once
// Counts frames: every UpdateInterval seconds the mean frame rate of the interval becomes the
// counter's reading, 0 to 300.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class FPSCounterSystem final : public engine::ecs::System<FPSCounterSystem> {
public:
    static constexpr int MAX_FPS = 300;

    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    Filter<Inc<FPSCounterComponent>>* _filter = nullptr;
};

} // namespace lurch::game::entities::systems
