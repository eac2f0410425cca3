#pragma once
// On a car of the street's traffic: its engine runs in a loop while it drives and stops when it
// parks, and it honks at a runner in its way, once per `hornCooldown` seconds at most.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::hazards {
class Transport;
}

namespace lurch::game::audio {

class TransportSound final : public engine::core::Component {
    LURCH_TYPE(TransportSound)
public:
    engine::core::Ref<hazards::Transport> transport;
    engine::core::Ref<engine::audio::AudioSource> engineSound; // a looping clip
    engine::core::Ref<engine::audio::AudioSource> hornSound;
    float hornDistance = 12; // m
    float hornCone = 40;     // degrees either side of the way it drives
    float hornCooldown = 4;  // s of game time

    void Update() override;
    void OnDisable() override;

private:
    engine::core::Vec3 lastPosition{0.0f};
    bool driving = false;
    float sinceHorn = 1e9f;
};

} // namespace lurch::game::audio
