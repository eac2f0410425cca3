#pragma once
// Plays its sound when a runner comes within `distance` (the cyclist's bell), then keeps quiet
// for `cooldown` seconds of game time.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::audio {

class RunnerNearCue final : public engine::core::Component {
    LURCH_TYPE(RunnerNearCue)
public:
    engine::core::Ref<engine::audio::AudioSource> audioSource;
    float distance = 7;  // m
    float cooldown = 5;  // s

    void Update() override;

private:
    float sincePlayed = 1e9f;
};

} // namespace lurch::game::audio
