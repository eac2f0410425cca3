#pragma once
// The ears of the mix, usually on the main camera: placed sources are heard from this object's
// position, left and right as its right-hand direction says. The listener enabled last is the
// one heard from; with none, placed sources play as flat ones.
//
//   {"type": "AudioListener"}
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::audio {

class AudioListener : public core::Component {
    LURCH_TYPE(AudioListener)
public:
    void OnEnable() override;
    void OnDisable() override;
    bool IsBehaviour() const override { return false; }
};

} // namespace lurch::engine::audio
