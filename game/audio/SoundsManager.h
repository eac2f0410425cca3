#pragma once
// The shared button click. The manager outlives scene loads; every one that is created becomes
// the manager that buttons reach through SoundsManagerLink, and the earlier ones stay.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::audio {

class SoundsManager final : public engine::core::Component {
    LURCH_TYPE(SoundsManager)
public:
    // The manager created last, while it exists; null before the first one.
    static SoundsManager* Instance();

    engine::core::Ref<engine::audio::AudioSource> buttonSound;

    // Plays buttonSound if it is set.
    void PlayButtonSound();

    void Awake() override;
    bool IsBehaviour() const override { return false; }
};

} // namespace lurch::game::audio
