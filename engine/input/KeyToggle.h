#pragma once
// A switch on a key: each press flips `isOn` and raises onTurnedOn or onTurnedOff, so a scene
// can bind a debug or test-bed switch (grey picture, debug lines) without code.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/input/Key.h"

namespace lurch::engine::input {

class KeyToggle final : public core::Component {
    LURCH_TYPE(KeyToggle)
public:
    Key key = Key::None;
    bool isOn = false;
    core::Event<> onTurnedOn;
    core::Event<> onTurnedOff;

    void Toggle();
    void Update() override;
};

// Makes the input module's components known to scene files.
void RegisterInputTypes();

} // namespace lurch::engine::input
