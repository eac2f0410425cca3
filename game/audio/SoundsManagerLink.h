#pragma once
// The manager's stand-in inside a scene: buttons of any scene are wired to this, and it passes
// the click on to whichever SoundsManager is current.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::audio {

class SoundsManagerLink final : public engine::core::Component {
    LURCH_TYPE(SoundsManagerLink)
public:
    // Nothing happens while no manager exists.
    void PlayButtonSound();

    bool IsBehaviour() const override { return false; }
};

} // namespace lurch::game::audio
