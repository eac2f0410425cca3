#pragma once
// Prints the frame-rate reading into every tagged text, from a table of prepared strings so no
// text is built while racing.
#include <array>
#include <string>

#include "game/entities/systems/FPSCounterSystem.h"
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class FPSCounterOutputSystem final : public engine::ecs::System<FPSCounterOutputSystem> {
public:
    using Strings = std::array<std::string, FPSCounterSystem::MAX_FPS + 1>;
    // "00", "01", ... "09", "10", ... "300"; built on first use.
    static const Strings& StringsFrom00To300();

    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    Filter<Inc<FPSCounterComponent>>* fpsCounters = nullptr;
    Filter<Inc<UITextComponent, FPSCounterTag>>* texts = nullptr;
};

} // namespace lurch::game::entities::systems
