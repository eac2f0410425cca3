#pragma once
// Marks the finish view: this object's position and rotation are where the race controller
// swings the real camera for the opening show and the finish.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::camera {

class FinishCameraPosition final : public engine::core::Component {
    LURCH_TYPE(FinishCameraPosition)
public:
    void Start() override;
};

} // namespace lurch::game::camera
