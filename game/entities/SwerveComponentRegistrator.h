#pragma once
// Gives the entity a Swerve record copied whole from the scene.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/entities/components/Swerve.h"

namespace lurch::game::entities {

class SwerveComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(SwerveComponentRegistrator)
public:
    Lurchway::Components::Swerve component;

    void Awake() override;
};

} // namespace lurch::game::entities
