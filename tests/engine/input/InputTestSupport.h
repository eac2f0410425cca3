#pragma once
// A runtime with input and a component that reads input in Update, as game code does.
#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"

namespace lurch::engine::input::testing {

class UpdateProbe : public core::Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

struct InputFixture {
    core::Runtime runtime;
    InputState& input = InputState::For(runtime);
    UpdateProbe& probe = runtime.CreateObject("probe").AddComponent<UpdateProbe>();

    void Frame() { runtime.Frame(1.0 / 60.0); }
};

} // namespace lurch::engine::input::testing
