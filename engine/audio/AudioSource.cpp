/*
 * Starts, tracks and stops the voices of one scene object. Play and PlayOneShot pick a take, hand
 * it to the runtime's AudioSystem and keep the returned handle, one for the main clip and a list
 * for one-shots. Handles outlast their sounds, so the mixer is asked whether each still plays.
 * Starting a sound may create the audio system; Stop and IsPlaying only look it up.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::audio {

// The strings are the names scene files use, so renaming one breaks the scenes that set it.
void AudioSource::Describe(core::TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("group", &AudioSource::group)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloff", &AudioSource::rolloff)
        .ReadOnlyProperty("isPlaying", [](const AudioSource& s) { return s.IsPlaying(); })
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

std::shared_ptr<const AudioClip> AudioSource::PickTake(const AudioClipRef& clips, int& last) {
    const int count = clips.TakeCount();
    if (count == 0) return nullptr;
    int pick = 0;
    if (count > 1) {
        core::Random& random = AudioSystem::For(GetRuntime()).TakeRandom();
        // Draw from the others so the same step never plays twice running.
        pick = last >= 0 && last < count ? random.Range(0, count - 1) : random.Range(0, count);
        // Steps over the last take: with 3 takes and last = 1, the draw is 0 or 1, and 1 becomes
        // 2. A `last` outside this set, as at the start (-1) or after a larger set, excludes
        // nothing.
        if (last >= 0 && last < count && pick >= last) ++pick;
    }
    last = pick;
    return clips.Takes()[size_t(pick)];
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return; // a disabled source stays silent
    AudioSystem& system = AudioSystem::For(GetRuntime());
    system.Mixer().Stop(voice);
    // Cleared before the clip check, so a source without a clip holds no stale handle.
    voice = {};
    if (!clip) {
        if (!warnedNoClip) core::Log::Warning("AudioSource on " + GetSceneObject().Path() + " has no clip to play");
        warnedNoClip = true;
        return;
    }
    voice = system.Play(*this, PickTake(clip, lastTake), 1.0f, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled() || !oneShot) return;
    AudioSystem& system = AudioSystem::For(GetRuntime());
    // Drops finished handles here, or the list would grow with each shot until Stop.
    std::erase_if(oneShots, [&](VoiceHandle v) { return !system.Mixer().IsPlaying(v); });
    // An empty handle means no voice was started, so there is nothing to track.
    if (VoiceHandle v = system.Play(*this, PickTake(oneShot, lastOneShotTake), volumeScale, true)) oneShots.push_back(v);
}

void AudioSource::Stop() {
    AudioSystem* system = AudioSystem::Find(GetRuntime());
    if (!system) return;
    system->Mixer().Stop(voice);
    for (VoiceHandle v : oneShots) system->Mixer().Stop(v);
    voice = {};
    oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = AudioSystem::Find(GetRuntime());
    if (!system) return false;
    const AudioMixer& mixer = system->Mixer();
    if (mixer.IsPlaying(voice)) return true;
    for (VoiceHandle v : oneShots)
        if (mixer.IsPlaying(v)) return true;
    return false;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace lurch::engine::audio
