/*
 * Counts a random wait down in game time, plays the source when it runs out, then draws the next
 * wait.
 */
#include "game/audio/IntervalCue.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace lurch::game::audio {

void IntervalCue::Describe(engine::core::TypeBuilder<IntervalCue>& type) {
    type.Field("audioSource", &IntervalCue::audioSource)
        .Field("minInterval", &IntervalCue::minInterval)
        .Field("maxInterval", &IntervalCue::maxInterval)
        .Field("playOnStart", &IntervalCue::playOnStart);
}

float IntervalCue::NextWait() {
    const float low = std::max(minInterval, 0.1f); // an interval of zero would play every frame
    // A maximum below the minimum is raised to it, so 3 and 2 give a steady three seconds.
    return engine::audio::AudioSystem::For(GetRuntime()).TakeRandom().Range(low, std::max(low, maxInterval));
}

void IntervalCue::Start() { wait = playOnStart ? 0 : NextWait(); }

void IntervalCue::Update() {
    wait -= engine::core::Time::DeltaTime();
    if (wait > 0) return;
    if (engine::audio::AudioSource* sound = audioSource.Get()) sound->Play();
    // The overshoot is dropped, not carried over, so a long frame gives one play and never a
    // burst.
    wait = NextWait();
}

} // namespace lurch::game::audio
