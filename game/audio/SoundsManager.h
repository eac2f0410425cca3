#pragma once
// The shared button click. The manager outlives scene loads; the root scene's reload brings a
// copy, which removes itself as the other persistent objects' copies do, so there is one.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::audio {

class SoundsManager final : public engine::core::Component {
    LURCH_TYPE(SoundsManager)
public:
    // The manager that stays for the run, while it exists; null before the first one.
    static SoundsManager* Instance();

    engine::core::Ref<engine::audio::AudioSource> buttonSound;

    // Plays buttonSound if it is set.
    void PlayButtonSound();

    void Awake() override;
    void OnDestroy() override;
    bool IsBehaviour() const override { return false; }
};

} // namespace lurch::game::audio
