/*
 * Decides afresh on each refresh whether a warning sign should be visible. Start and Update both
 * go through Refresh, which gathers the car, the race's player and the heading, hands plain
 * positions to Approaches and applies the answer to the icon. No decision is carried from one
 * frame to the next, so a missing car, race or player simply hides the sign.
 */
#include "game/hazards/ApproachCue.h"

#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/hazards/Transport.h"
#include "game/race/GameManager.h"

namespace lurch::game::hazards {

using engine::core::Vec3;

void ApproachCue::Describe(engine::core::TypeBuilder<ApproachCue>& type) {
    type.Field("transport", &ApproachCue::transport)
        .Field("icon", &ApproachCue::icon)
        .Field("aheadDistance", &ApproachCue::aheadDistance)
        .Field("sideDistance", &ApproachCue::sideDistance)
        .Field("behindDistance", &ApproachCue::behindDistance);
}

void ApproachCue::Start() { Refresh(); }
void ApproachCue::Update() { Refresh(); }

bool ApproachCue::Approaches(const Vec3& car, const Vec3& heading, const Vec3& runner) const {
    const Vec3 flatHeading(heading.x, 0, heading.z);
    // A heading without a horizontal part, such as a lane whose ends share x and z, cannot be
    // normalized; it counts as no approach.
    if (glm::length(flatHeading) < 1e-5f) return false;
    const Vec3 way = glm::normalize(flatHeading);
    const Vec3 offset(runner.x - car.x, 0, runner.z - car.z);
    const float along = glm::dot(offset, way);
    // Taking the part along the way out of the offset leaves the sideways part. With the default
    // distances, a car at the origin heading along +Z warns a runner at (3, 0, 20), as along is 20
    // and side 3, but not one at (3, 0, -5), since -5 is below -2.
    const float side = glm::length(offset - way * along);
    return along <= aheadDistance && along >= -behindDistance && side <= sideDistance;
}

void ApproachCue::Refresh() {
    engine::core::SceneObject* sign = icon.Get();
    if (!sign) return;
    bool show = false;
    const Transport* car = transport.Get();
    const race::GameManager* race = race::GameManager::Instance();
    const character::Player* player = race ? race->player.Get() : nullptr;
    if (car && car->play && player) {
        // The body moves with the animated model; the runner's root stays where it was placed.
        const engine::core::Transform& body = player->playerModel ? *player->playerModel : player->GetTransform();
        const engine::core::Transform& at = car->GetTransform();
        // The lane says where the drive goes; a car without one goes where it faces.
        Vec3 heading = at.Rotation() * Vec3(0, 0, 1);
        const auto& lane = car->transportPath;
        if (lane.A && lane.B) heading = lane.B->GetTransform().Position() - lane.A->GetTransform().Position();
        show = Approaches(at.Position(), heading, body.Position());
    }
    // SetActive is called only when the answer differs from the sign's present state.
    if (sign->ActiveSelf() != show) sign->SetActive(show);
}

} // namespace lurch::game::hazards
