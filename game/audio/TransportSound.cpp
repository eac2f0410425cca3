/*
 * Turns changes of the transport's play flag into engine starts and stops, and uses the movement
 * since the last update as the heading for the horn. Update carries lastPosition, driving and
 * sinceHorn from frame to frame; OnDisable resets driving, so a car enabled again in mid-drive
 * counts as newly started.
 */
#include "game/audio/TransportSound.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/NearestRunner.h"
#include "game/hazards/Transport.h"

namespace lurch::game::audio {

void TransportSound::Describe(engine::core::TypeBuilder<TransportSound>& type) {
    type.Field("transport", &TransportSound::transport)
        .Field("engineSound", &TransportSound::engineSound)
        .Field("hornSound", &TransportSound::hornSound)
        .Field("hornDistance", &TransportSound::hornDistance)
        .Field("hornCone", &TransportSound::hornCone)
        .Field("hornCooldown", &TransportSound::hornCooldown);
}

void TransportSound::Update() {
    const bool drivingNow = transport && transport->play;
    const engine::core::Vec3 position = GetTransform().Position();
    engine::audio::AudioSource* engine = engineSound.Get();
    if (drivingNow != driving) {
        driving = drivingNow;
        lastPosition = position; // a new drive starts at its lane's end, not where it parked
        if (engine) {
            if (driving && !engine->IsPlaying()) engine->Play();
            if (!driving) engine->Stop();
        }
        // With lastPosition just reset there is no movement to take a heading from, so the horn
        // waits for the next frame.
        return;
    }
    // Counts while parked too, so the cooldown may run out between drives.
    sinceHorn += engine::core::Time::DeltaTime();
    if (!driving) return;
    const engine::core::Vec3 moved = position - lastPosition;
    lastPosition = position;
    engine::audio::AudioSource* horn = hornSound.Get();
    // A car that has not moved has no heading, and a zero one would make FindNearestRunner look in
    // all directions.
    if (!horn || sinceHorn < hornCooldown || glm::length(moved) < 1e-5f) return;
    if (FindNearestRunner(position, hornDistance, moved, hornCone)) {
        horn->Play();
        sinceHorn = 0;
    }
}

void TransportSound::OnDisable() {
    if (engine::audio::AudioSource* engine = engineSound.Get()) engine->Stop();
    driving = false;
}

} // namespace lurch::game::audio
