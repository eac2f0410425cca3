/*
 * Walks the current race's runners and keeps the closest one that passes the range and cone tests.
 * On equal distances the earlier in the list stays.
 */
#include "game/audio/NearestRunner.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"

namespace lurch::game::audio {

std::optional<RunnerNearby> FindNearestRunner(const engine::core::Vec3& from, float range, const engine::core::Vec3& heading,
                                              float coneDegrees) {
    const race::GameManager* race = race::GameManager::Instance();
    if (!race) return std::nullopt;
    const float headingLength = glm::length(heading);
    // Capped at 180 because the cosine climbs again beyond it: 270 degrees would give 0, the same
    // as a cone of 90.
    const float minCos = std::cos(glm::radians(std::min(coneDegrees, 180.0f)));
    std::optional<RunnerNearby> nearest;
    for (const auto& ref : race->allPlayers) {
        const character::Player* runner = ref.Get();
        if (!runner) continue;
        // The body moves with the animated model; the runner's root stays where it was placed.
        const engine::core::Transform* body = runner->playerModel ? runner->playerModel.Get() : &runner->GetTransform();
        const engine::core::Vec3 offset = body->Position() - from;
        const float distance = glm::length(offset);
        if (distance > range || (nearest && distance >= nearest->distance)) continue;
        // Avoids dividing by a near-zero distance. The zero direction gives a dot of 0, which
        // fails a cone narrower than 90 degrees if there is a heading.
        const engine::core::Vec3 direction = distance > 1e-4f ? offset / distance : engine::core::Vec3(0.0f);
        if (headingLength > 1e-6f && glm::dot(direction, heading / headingLength) < minCos) continue;
        nearest = RunnerNearby{distance, direction};
    }
    return nearest;
}

} // namespace lurch::game::audio
