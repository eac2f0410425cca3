#pragma once
// How a physics world is set up; the runtime's owner passes it when creating the world.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace lurch::engine::physics {

struct PhysicsSettings {
    core::Vec3 gravity{0, -9.81f, 0};
    // A dynamic body farther than this from the origin (m) is taken out of the simulation.
    float worldBound = 10000;
    int solverIterations = 10;
    // Whether queries report triggers when they do not say (QueryTriggerInteraction::UseGlobal).
    bool queriesHitTriggers = true;
    // Row a: bit b set when layers a and b collide. Kept symmetric by the world.
    std::array<uint32_t, 32> layerCollisionMatrix = AllLayersCollide();

    static std::array<uint32_t, 32> AllLayersCollide() {
        std::array<uint32_t, 32> rows{};
        rows.fill(0xFFFFFFFFu);
        return rows;
    }
};

} // namespace lurch::engine::physics
