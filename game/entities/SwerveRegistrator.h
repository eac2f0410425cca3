#pragma once
// Gives the entity a Swerve record from the scene's timers, ranges and sides. The straight
// stretches themselves (walkTime, runTime) always start at 0: they are drawn on entering a state.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class SwerveRegistrator final : public engine::core::Component {
    LURCH_TYPE(SwerveRegistrator)
public:
    float walkTimer = 0;
    float walkTimeMin = 0;
    float walkTimeMax = 0;
    int walkDirection = 0;
    float runTimer = 0;
    float runTimeMin = 0;
    float runTimeMax = 0;
    int runDirection = 0;

    void Awake() override;
};

} // namespace lurch::game::entities
