#pragma once
// Starts the frame-rate counter: a reading every 0.3 s, nothing counted yet.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class FPSCounterComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(FPSCounterComponentRegistrator)
public:
    static constexpr float UPDATE_INTERVAL = 0.3f;

    void Awake() override;
};

} // namespace lurch::game::entities
