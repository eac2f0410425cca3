#pragma once
// On the runner's animated model: the walk and run clips call PlayFootstep as each foot comes
// down. A man getting up, falling or off balance is not stepping, so those steps are silent.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::character {
class Player;
}

namespace lurch::game::audio {

class FootStepSoundAnimEvent final : public engine::core::Component {
    LURCH_TYPE(FootStepSoundAnimEvent)
public:
    engine::core::Ref<engine::audio::AudioSource> audioSource;
    engine::core::Ref<character::Player> player;

    void PlayFootstep();

    bool IsBehaviour() const override { return false; }
};

} // namespace lurch::game::audio
