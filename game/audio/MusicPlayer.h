#pragma once
// The game's music. Which tune plays: the menu's while the main menu is up, the street's
// (StreetMusic) from the moment a race on it begins; while neither is known yet (the loading
// screen, the root scene's reload) the tune that plays goes on. Every change of tune is a
// crossfade; under a sting (MusicDuck) the music goes down quickly and comes back up slowly
// once it is over. It plays in the music group, so the settings' music volume applies, and
// by the real clock, so pausing or slowing the game keeps its music going. It lives in the
// persistent set, once per run, so a race's restart does not start the tune over.
#include <array>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::audio {

class MusicPlayer final : public engine::core::Component {
    LURCH_TYPE(MusicPlayer)
public:
    // The single instance, or null.
    static MusicPlayer* Instance();
    // What the race tells the current player, if there is one.
    static void MenuShown();
    static void RaceStarted();

    engine::audio::AudioClipRef menuTune;
    float volume = 0.5f;        // [0, 1] of the music group's volume, before the crossfade and the duck
    float crossfadeTime = 1.5f; // s from one tune to the next
    float duckVolume = 0.3f;    // part of the volume left under a sting
    float duckDownTime = 0.15f; // s to go down to it
    float duckUpTime = 1.0f;    // s to come back up after the sting

    // The tune that plays or is fading in; empty for none.
    const engine::audio::AudioClipRef& Tune() const;
    // 1 unducked, duckVolume fully ducked.
    float Duck() const { return duck; }
    // The two sources the crossfade moves between.
    engine::audio::AudioSource* DeckSource(int index) const { return decks[size_t(index)].source.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Screen { Unknown, Menu, Street };
    struct Deck {
        engine::core::Ref<engine::audio::AudioSource> source;
        engine::audio::AudioClipRef tune;
        float level = 0; // 0..1 of the way into the crossfade
    };

    engine::audio::AudioClipRef Wanted() const;
    void Switch(const engine::audio::AudioClipRef& tune);

    std::array<Deck, 2> decks;
    size_t current = 0; // the deck that fades in or plays; the other fades out
    Screen screen = Screen::Unknown;
    float duck = 1;
};

} // namespace lurch::game::audio
