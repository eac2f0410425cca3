#pragma once
// Marks a sound the music gives way to (the wasted sting, the finish fanfare): while its source
// sounds, the music player turns the music down.
//
//   {"type": "MusicDuck"}                       the AudioSource on the same object
//   {"type": "MusicDuck", "fields": {"source": "/Race/Wasted Sound#AudioSource"}}
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::audio {

class MusicDuck final : public engine::core::Component {
    LURCH_TYPE(MusicDuck)
public:
    engine::core::Ref<engine::audio::AudioSource> source; // empty: the object's own

    // Its source is playing.
    bool IsSounding() const;
    // Some enabled MusicDuck's source is playing.
    static bool AnySounding();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsBehaviour() const override { return false; }
};

} // namespace lurch::game::audio
