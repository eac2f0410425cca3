/*
 * Searches for a runner on each update once the cooldown has run out, and plays the source when it
 * finds one. Someone who stays in range sets it off again after every cooldown. The timer starts
 * huge, so the first runner is answered at once.
 */
#include "game/audio/RunnerNearCue.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/NearestRunner.h"

namespace lurch::game::audio {

void RunnerNearCue::Describe(engine::core::TypeBuilder<RunnerNearCue>& type) {
    type.Field("audioSource", &RunnerNearCue::audioSource)
        .Field("distance", &RunnerNearCue::distance)
        .Field("cooldown", &RunnerNearCue::cooldown);
}

void RunnerNearCue::Update() {
    sincePlayed += engine::core::Time::DeltaTime();
    engine::audio::AudioSource* sound = audioSource.Get();
    if (!sound || sincePlayed < cooldown) return;
    if (FindNearestRunner(GetTransform().Position(), distance)) {
        sound->Play();
        sincePlayed = 0;
    }
}

} // namespace lurch::game::audio
