#pragma once
// Registers the random idle animator property: the values it may take and how often it draws.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class UpdateRandomIdleAnimatorPropertyRegistrator final : public engine::core::Component {
    LURCH_TYPE(UpdateRandomIdleAnimatorPropertyRegistrator)
public:
    float interval = 0;
    std::vector<int> availableValues; // only read: the record gets copies
    int listCapacity = 10;

    void Awake() override;
};

} // namespace lurch::game::entities
