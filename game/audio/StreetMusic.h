#pragma once
// A street's tune, in its location scene: the music player plays it once a race on this street
// begins.
//
//   {"type": "StreetMusic", "fields": {"tune": "synth:tune-oompah"}}
#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::audio {

class StreetMusic final : public engine::core::Component {
    LURCH_TYPE(StreetMusic)
public:
    engine::audio::AudioClipRef tune;

    // The street enabled last that is still enabled; null while no street is loaded.
    static StreetMusic* Current();

    void OnEnable() override;
    void OnDisable() override;
    bool IsBehaviour() const override { return false; }
};

} // namespace lurch::game::audio
