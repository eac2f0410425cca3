#pragma once
// Spins a decoration on a diagonal: each frame it turns by the same angle about its own x and
// y axes. Game time, so a paused game (time scale 0) holds it still.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::scene {

class AutoRotate final : public engine::core::Component {
    LURCH_TYPE(AutoRotate)
public:
    float m_Speed = 30; // degrees per second, about each of the two axes

    void Update() override;
};

} // namespace lurch::game::scene
