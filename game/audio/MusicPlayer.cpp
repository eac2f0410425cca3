/*
 * Crossfades looping music between two sources and lowers both while a MusicDuck sounds. MenuShown
 * and RaceStarted only record the screen; Update turns it into a wanted tune, calls Switch if that
 * differs from the current one, then moves the duck and both deck levels and sets the volumes. The
 * decks are made in Awake, for the instance that stays. `current` names the deck that rises; the
 * other one falls.
 */
#include "game/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/audio/MusicDuck.h"
#include "game/audio/StreetMusic.h"
#include "game/race/PersistentSingle.h"

namespace lurch::game::audio {

using engine::audio::AudioClipRef;
using engine::audio::AudioSource;

namespace {
engine::core::Ref<MusicPlayer>& Current() {
    static engine::core::Ref<MusicPlayer> current;
    return current;
}
constexpr float HALF_PI = 1.57079632679f;
} // namespace

void MusicPlayer::Describe(engine::core::TypeBuilder<MusicPlayer>& type) {
    type.Field("menuTune", &MusicPlayer::menuTune)
        .Field("volume", &MusicPlayer::volume)
        .Field("crossfadeTime", &MusicPlayer::crossfadeTime)
        .Field("duckVolume", &MusicPlayer::duckVolume)
        .Field("duckDownTime", &MusicPlayer::duckDownTime)
        .Field("duckUpTime", &MusicPlayer::duckUpTime);
}

MusicPlayer* MusicPlayer::Instance() { return Current().Get(); }

void MusicPlayer::MenuShown() {
    if (MusicPlayer* player = Instance()) player->screen = Screen::Menu;
}

void MusicPlayer::RaceStarted() {
    if (MusicPlayer* player = Instance()) player->screen = Screen::Street;
}

void MusicPlayer::Awake() {
    if (!race::KeepSingle(*this, Current().Get())) return;
    Current().Reset(this);
    // The sources are made in code under this object and start silent; Update alone raises them.
    for (size_t i = 0; i < decks.size(); ++i) {
        Deck& deck = decks[i];
        engine::core::SceneObject& object = GetRuntime().CreateObject("Music Deck " + std::to_string(i + 1), &GetTransform());
        AudioSource& source = object.AddComponent<AudioSource>();
        source.group = engine::audio::AudioGroup::Music;
        source.loop = true;
        source.volume = 0;
        deck.source = &source;
    }
}

void MusicPlayer::OnDestroy() {
    // A rejected copy must not clear the reference to the instance that stays.
    if (Current().Get() == this) Current().Reset();
}

const AudioClipRef& MusicPlayer::Tune() const { return decks[current].tune; }

AudioClipRef MusicPlayer::Wanted() const {
    if (screen == Screen::Menu) return menuTune;
    if (screen == Screen::Street)
        if (const StreetMusic* street = StreetMusic::Current()) return street->tune;
    // Unknown screen, or a street without StreetMusic: asking for the present tune means Update
    // finds nothing to switch.
    return Tune();
}

void MusicPlayer::Switch(const AudioClipRef& tune) {
    const size_t other = 1 - current;
    if (decks[other].tune == tune) {
        // Back to the tune that was fading out: it turns round where it is, without restarting.
        current = other;
        return;
    }
    // The quieter deck takes the new tune; it is silent unless tunes change faster than the fade.
    current = other;
    Deck& deck = decks[current];
    deck.tune = tune;
    deck.level = 0;
    if (AudioSource* source = deck.source.Get()) {
        source->Stop();
        source->volume = 0;
        source->clip = tune;
        if (tune) source->Play();
    }
}

void MusicPlayer::Update() {
    if (Current().Get() != this) return;
    const float dt = engine::core::Time::UnscaledDeltaTime();
    const AudioClipRef wanted = Wanted();
    if (!(wanted == Tune())) Switch(wanted);

    const float floor = std::clamp(duckVolume, 0.0f, 1.0f);
    const bool ducked = MusicDuck::AnySounding();
    // A full trip takes the set time whatever the floor: from 1 to 0.3 in 0.15 s, a frame of 0.015
    // s takes off 0.7 * 0.015 / 0.15 = 0.07. A time of zero steps by 1, which reaches the limit at
    // once.
    const float span = 1 - floor;
    if (ducked)
        duck = std::max(floor, duck - (duckDownTime > 0 ? span * dt / duckDownTime : 1.0f));
    else
        duck = std::min(1.0f, duck + (duckUpTime > 0 ? span * dt / duckUpTime : 1.0f));

    const float fade = crossfadeTime > 0 ? dt / crossfadeTime : 1.0f;
    for (size_t i = 0; i < decks.size(); ++i) {
        Deck& deck = decks[i];
        // A current deck with no tune does not rise, so switching to an empty tune is a plain
        // fade-out.
        const bool rising = i == current && deck.tune;
        deck.level = std::clamp(deck.level + (rising ? fade : -fade), 0.0f, 1.0f);
        AudioSource* source = deck.source.Get();
        if (!source) continue;
        // Equal power: halfway through a crossfade both tunes are at 0.71, and the sum stays as loud.
        source->volume = std::clamp(volume, 0.0f, 1.0f) * std::sin(HALF_PI * deck.level) * duck;
        // A silent deck must forget its tune: Switch would otherwise take it for one still fading
        // and turn back to a source that has stopped.
        if (!rising && deck.level <= 0 && deck.tune) {
            source->Stop();
            deck.tune = {};
        }
    }
}

} // namespace lurch::game::audio
