/*
 * Loads the stored settings on waking and pushes them to the mixer, the renderer, the comfort
 * switches and the stick. Awake registers the keeper and calls Reload, which reads and applies;
 * Change clamps, stores, saves and applies. Both paths end in Apply, which works from `current`,
 * so `current` must be set first.
 */
#include "game/settings/SettingsKeeper.h"

#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "game/entities/joystick/Joystick.h"
#include "game/settings/Comfort.h"

namespace lurch::game::settings {

using engine::storage::Prefs;

namespace {
engine::core::Ref<SettingsKeeper>& Latest() {
    static engine::core::Ref<SettingsKeeper> latest;
    return latest;
}

// Both sides become floats before the division: 80 gives 0.8, where integers would give 0 for
// everything below 100.
float Share(int percent) { return float(percent) / float(PlayerSettings::MAX_PERCENT); }
} // namespace

void SettingsKeeper::Describe(engine::core::TypeBuilder<SettingsKeeper>& t) {
    t.Field("joystick", &SettingsKeeper::joystick).Method("Reload", &SettingsKeeper::Reload);
}

SettingsKeeper* SettingsKeeper::Instance() { return Latest().Get(); }

void SettingsKeeper::Awake() {
    Latest().Reset(this);
    Reload();
}

void SettingsKeeper::OnDestroy() {
    // Another keeper may have registered itself since; clearing only its own entry leaves that one
    // reachable.
    if (Latest().Get() == this) Latest().Reset();
}

void SettingsKeeper::Reload() {
    current = PlayerSettings::Read(Prefs::Store());
    Apply(false);
}

void SettingsKeeper::Change(const PlayerSettings& next) {
    // Compared before `current` is overwritten: afterwards the two names would no longer show that
    // the player picked another preset.
    const bool qualityChosen = next.graphicsQuality != current.graphicsQuality;
    current = next.Clamped();
    current.Write(Prefs::Store());
    Prefs::Save();
    Apply(qualityChosen);
}

void SettingsKeeper::Apply(bool qualityChosen) const {
    engine::audio::AudioMixer& mixer = engine::audio::AudioSystem::For(GetRuntime()).Mixer();
    mixer.SetMasterVolume(Share(current.masterVolume));
    mixer.SetGroupVolume(engine::audio::AudioGroup::Music, Share(current.musicVolume));
    mixer.SetGroupVolume(engine::audio::AudioGroup::Effects, Share(current.effectsVolume));

    engine::render::Renderer* renderer = engine::render::Renderer::Of(&GetRuntime());
    // Lifting the pin first lets the next test pass, so the picked preset takes hold. On a Reload
    // the flag is false and a pinned preset stays.
    if (renderer && qualityChosen) renderer->PinQuality(false);
    if (renderer && !renderer->QualityPinned())
        if (std::optional<engine::render::RenderQuality> quality = engine::render::RenderQuality::Preset(current.graphicsQuality))
            if (renderer->Quality() != *quality) renderer->SetQuality(*quality);

    Comfort::SetSwayScale(Share(current.swayIntensity));
    Comfort::SetReduceFlashing(current.reduceFlashing);
    if (entities::joystick::Joystick* stick = joystick.Get()) stick->SetLayout(current.stickSide, current.fixedStick);
}

} // namespace lurch::game::settings
