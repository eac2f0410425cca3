/*
 * Binds sources to mixer voices and keeps the mix moving. Play works out a voice's parameters,
 * starts it and records a binding; the Render stage then recomputes the parameters of each live
 * binding and sends on what changed. While no device is open, that stage also advances the mixer
 * by real time. The enabled listener added last decides how placed sources are heard.
 */
#include "engine/audio/AudioSystem.h"

#include <atomic>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace lurch::engine::audio {

namespace {
std::atomic<bool> deviceFailureLogged{false};
} // namespace

AudioSystem* AudioSystem::Find(const core::Runtime& runtime) { return runtime.Services().Find<AudioSystem>(); }

AudioSystem& AudioSystem::For(core::Runtime& runtime) {
    // The runtime owns the system and destroys it after every component (and so every source)
    // is gone and its hooks are dropped.
    return runtime.Services().GetOrAdd<AudioSystem>([&] {
        auto system = std::make_unique<AudioSystem>(runtime);
        // Hooked inside the factory so it happens once per system; a second hook would count each
        // frame's time twice and run the null output at double speed.
        runtime.AddStageHook(core::FrameStage::Render, [s = system.get()] { s->RenderStage(); });
        return system;
    });
}

AudioSystem* AudioSystem::ForCurrent() {
    core::Runtime* runtime = core::Runtime::CurrentOrNull();
    return runtime ? &For(*runtime) : nullptr;
}

AudioSystem::AudioSystem(core::Runtime& r) : runtime(r) {}

// Runs at the runtime's end, after its objects and hooks: the runtime is not touched here.
AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice() {
    if (output) return true;
    std::string error;
    output = SdlAudioOutput::Open(mixer, error);
    if (!output) {
        const std::string message = "No sound device (" + error + "); the game plays silently";
        // exchange returns the old value, so only the first failure in the process warns,
        // whichever runtime it comes from.
        if (!deviceFailureLogged.exchange(true))
            core::Log::Warning(message);
        else
            core::Log::Debug(message);
        return false;
    }
    core::Log::Info("Sound device open (SDL driver \"" + output->DriverName() + "\")");
    return true;
}

void AudioSystem::CloseDevice() {
    // Closed first, so the device callback has ended before RenderStage starts rendering the same
    // mixer.
    output.reset();
    // Both counters restart together: with only the seconds at zero, the next target would fall
    // below nullFrames and ask for a negative number of frames.
    nullSeconds = 0;
    nullFrames = 0;
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first keeps a listener from being listed twice and moves one enabled again to the
    // end, where Listener looks first. It also clears out listeners that are gone.
    RemoveListener(listener);
    listeners.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners, [&](const core::Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
}

AudioListener* AudioSystem::Listener() const {
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (AudioListener* l = it->Get(); l && l->IsActiveAndEnabled()) return l;
    return nullptr;
}

// Used both to start a voice and to refresh it, so the two results can be compared. Volume 0.8 at
// scale 0.5 gives 0.4; a placement gain of 0.25 makes it 0.1. Without a listener, a placed source
// keeps its flat volume and pan 0.
VoiceParams AudioSystem::ParamsOf(const AudioSource& source, float volumeScale, bool oneShot) const {
    VoiceParams params{source.volume * volumeScale, source.pitch, oneShot ? false : source.loop, source.group, 0};
    if (source.spatialBlend > 0)
        if (const AudioListener* ears = Listener()) {
            const core::Transform& at = ears->GetTransform();
            const Placement placed =
                Spatial::Place(source.GetSpatialSettings(), source.GetTransform().Position(), at.Position(), at.Right());
            params.volume *= placed.gain;
            params.pan = placed.pan;
        }
    return params;
}

VoiceHandle AudioSystem::Play(AudioSource& owner, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot) {
    const VoiceParams params = ParamsOf(owner, volumeScale, oneShot);
    const VoiceHandle voice = mixer.Play(std::move(clip), params);
    if (!voice) {
        if (!warnedVoicesFull) {
            core::Log::Warning("All " + std::to_string(AudioMixer::MAX_VOICES) + " voices are busy; a sound from " +
                               owner.GetSceneObject().Path() + " was dropped");
            warnedVoicesFull = true;
        }
        return {};
    }
    // Stores the parameters just sent, so the first Render stage updates the voice only if
    // something has changed since.
    bindings.push_back({voice, core::Ref<AudioSource>(&owner), volumeScale, oneShot, params});
    return voice;
}

void AudioSystem::RenderStage() {
    for (Binding& b : bindings) {
        if (!mixer.IsPlaying(b.voice)) continue;
        // Must come before ParamsOf, which dereferences the owner.
        if (!b.owner) {
            mixer.Stop(b.voice);
            continue;
        }
        const VoiceParams now = ParamsOf(*b.owner, b.volumeScale, b.oneShot);
        if (now != b.sent) {
            mixer.Update(b.voice, now);
            b.sent = now;
        }
    }
    std::erase_if(bindings, [&](const Binding& b) { return !mixer.IsPlaying(b.voice); });

    if (!output) {
        nullSeconds += runtime.GetTime().unscaledDeltaTime;
        // Rounds the running total, not each frame, so errors don't add up: at 48 kHz, frames of
        // 1/144 s reach 333, 667 and 1000, rendering 333, 334 and 333. Rounding each alone would
        // give 999.
        const int64_t target = std::llround(nullSeconds * AudioMixer::SAMPLE_RATE);
        mixer.Collect(); // resend what did not fit, so it starts in this render
        mixer.Render(nullptr, int(std::min<int64_t>(target - nullFrames, INT32_MAX)));
        nullFrames = target;
    }
    mixer.Collect();
}

} // namespace lurch::engine::audio
