#pragma once
// A location's route for the bots: control points from the start to the finish. The race
// controller lives in the root scene, which a location cannot name, so the route is handed
// over as the location wakes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "game/rivals/BotControlPoint.h"

namespace lurch::game::rivals {

class BotsControlPoints final : public engine::core::Component {
    LURCH_TYPE(BotsControlPoints)
public:
    std::vector<engine::core::Ref<BotControlPoint>> botControlPoints; // in route order

    void Start() override;
};

} // namespace lurch::game::rivals
