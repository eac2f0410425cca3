#pragma once
// Marks where a location's policeman comes in. The race controller lives in the root scene and
// cannot name an object of a location, so the marker hands itself over as the street wakes.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::hazards {

class PolicemanSpawnPosition final : public engine::core::Component {
    LURCH_TYPE(PolicemanSpawnPosition)
public:
    void Start() override;
};

} // namespace lurch::game::hazards
