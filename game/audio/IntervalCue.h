#pragma once
// Plays its sound again and again at random intervals of game time (a hen clucking, the
// policeman blowing his whistle): the first after a random wait, or at once with playOnStart.
// The waits are drawn apart from the game's random numbers, so sound never changes a race.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::audio {

class IntervalCue final : public engine::core::Component {
    LURCH_TYPE(IntervalCue)
public:
    engine::core::Ref<engine::audio::AudioSource> audioSource;
    float minInterval = 3; // s
    float maxInterval = 8; // s
    bool playOnStart = false;

    void Start() override;
    void Update() override;

private:
    float NextWait();

    float wait = 0;
};

} // namespace lurch::game::audio
