/*
 * Plays one footstep per call, unless the runner's state says his feet are not carrying him. The
 * clip decides when to call, the Player and its fall behaviour decide whether it sounds, and
 * nothing is remembered between calls.
 */
#include "game/audio/FootStepSoundAnimEvent.h"

#include "game/character/Player.h"

namespace lurch::game::audio {

void FootStepSoundAnimEvent::Describe(engine::core::TypeBuilder<FootStepSoundAnimEvent>& type) {
    type.Field("audioSource", &FootStepSoundAnimEvent::audioSource)
        .Field("player", &FootStepSoundAnimEvent::player)
        .Method("PlayFootstep", &FootStepSoundAnimEvent::PlayFootstep);
}

void FootStepSoundAnimEvent::PlayFootstep() {
    engine::audio::AudioSource* source = audioSource.Get();
    if (!source) return;
    // With no player wired in, every step sounds.
    if (const character::Player* runner = player.Get()) {
        if (runner->standUpProcess > 0 || runner->loseBalance) return;
        if (const engine::puppet::BehaviourFall* fall = runner->behaviourFall.Get(); fall && fall->Enabled()) return;
    }
    source->Play();
}

} // namespace lurch::game::audio
