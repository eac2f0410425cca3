/*
 * Drives one pooled car along a straight lane by interpolating between two scene objects over a
 * fixed time. TransportManager sets the lane and calls Play(), which rewinds the clock, places the
 * car and repaints it; Update() then moves it every frame until the clock passes the drive time
 * and the car goes back to the pool.
 */
#include "game/hazards/Transport.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::hazards {

void Transport::Palette::Describe(engine::core::TypeBuilder<Palette>& type) {
    type.Field("materials", &Palette::materials);
}

void Transport::Describe(engine::core::TypeBuilder<Transport>& type) {
    type.Field("transportManager", &Transport::transportManager)
        .Field("transportPath", &Transport::transportPath)
        .Field("meshRenderer", &Transport::meshRenderer)
        .Field("palettes", &Transport::palettes)
        .Field("play", &Transport::play)
        .Field("time", &Transport::time)
        .Method("Play", &Transport::Play);
}

void Transport::Play() {
    play = true;
    time = tuning::RemoteSettingsValues::TIME_SPEED_CAR;
    timer = 0;
    if (const engine::core::SceneObject* start = transportPath.A.Get())
        GetTransform().SetPositionAndRotation(start->GetTransform().Position(), start->GetTransform().Rotation());
    if (meshRenderer && !palettes.empty()) {
        // The upper bound is exclusive: three palettes give 0, 1 or 2.
        const int pick = engine::core::Random::Global().Range(0, int(palettes.size()));
        meshRenderer->materials = palettes[size_t(pick)].materials;
    }
}

void Transport::Update() {
    if (!play) return;
    // Tested before the move, so the share below stays within 0 to 1; with a time of 2 s, a clock
    // of 1.5 gives 0.75, and 2.01 parks the car.
    if (timer > time) {
        play = false;
        if (transportManager) {
            GetTransform().SetPosition(transportManager->GetTransform().Position());
            transportManager->transportsPool.emplace_back(this);
        }
        return;
    }
    // A drive time of zero (tuning not read yet) shows the lane's end for one frame instead of
    // dividing by it.
    t = time > 0 ? timer / time : 1.0f;
    const engine::core::SceneObject* start = transportPath.A.Get();
    const engine::core::SceneObject* end = transportPath.B.Get();
    if (start && end)
        GetTransform().SetPosition(glm::mix(start->GetTransform().Position(), end->GetTransform().Position(), t));
    timer += engine::core::Time::DeltaTime();
}

} // namespace lurch::game::hazards
