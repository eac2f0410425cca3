#pragma once
// Marks a street obstacle that the race controller may switch off while the player is far from
// it. It joins the controller's list on its first frame, so whatever the spawner places is
// listed during the frames after the street is filled.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::hazards {

class ObstacleObject final : public engine::core::Component {
    LURCH_TYPE(ObstacleObject)
public:
    void Start() override;
};

} // namespace lurch::game::hazards
