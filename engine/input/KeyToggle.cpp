/*
 * Flips a switch when its key goes down and raises the matching event; Toggle does the same when
 * called directly, without a key.
 */
#include "engine/input/KeyToggle.h"

#include "engine/input/Input.h"

namespace lurch::engine::input {

void KeyToggle::Toggle() {
    // Flipped before the event goes out, so listeners already read the new state.
    isOn = !isOn;
    if (isOn)
        onTurnedOn.Invoke();
    else
        onTurnedOff.Invoke();
}

void KeyToggle::Update() {
    if (key != Key::None && Input::GetKeyDown(key)) Toggle();
}

void KeyToggle::Describe(core::TypeBuilder<KeyToggle>& t) {
    t.Field("key", &KeyToggle::key)
        .Field("isOn", &KeyToggle::isOn)
        .Field("onTurnedOn", &KeyToggle::onTurnedOn)
        .Field("onTurnedOff", &KeyToggle::onTurnedOff)
        .Method("Toggle", &KeyToggle::Toggle);
}

void RegisterInputTypes() { core::TypeRegistry::Global().Register<KeyToggle>(); }

} // namespace lurch::engine::input
