#include "game/entities/systems/FPSCounterSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace lurch::game::entities::systems {

void FPSCounterSystem::Init(engine::ecs::World& world) { _filter = &world.GetFilter<Inc<FPSCounterComponent>>(); }

void FPSCounterSystem::Run() {
    const float deltaTime = engine::core::Time::DeltaTime();
    // A paused frame (no game time) says nothing about the frame rate, and its quotient would
    // be infinite or not a number: it is left out of the interval.
    if (!(deltaTime > 0)) return;
    // The scaled frame time over the scale is the real one.
    const float framesPerSecond = engine::core::Time::TimeScale() / deltaTime;
    for (std::size_t i : _filter->Walk()) {
        FPSCounterComponent& counter = _filter->Get1(i);
        counter._framesDrawnInTheInterval += 1;
        counter._framesAccumulated += framesPerSecond;
        counter._timeLeft -= deltaTime;
        if (counter._timeLeft > 0) continue;
        const float mean = counter._framesAccumulated / counter._framesDrawnInTheInterval;
        counter._currentFPS = int(std::clamp(mean, 0.0f, float(MAX_FPS)));
        counter._framesAccumulated = 0;
        counter._framesDrawnInTheInterval = 0;
        counter._timeLeft = counter.UpdateInterval;
    }
}

} // namespace lurch::game::entities::systems
