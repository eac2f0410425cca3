#pragma once
// On a collider of a chicken: a bump by anything whose root carries a ChickenFlyTrigger (the
// runners) starts the chicken's countdown to take off, unless it is already flying or about to.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::hazards {

class Chicken;

class ChickenCollider final : public engine::core::Component {
    LURCH_TYPE(ChickenCollider)
public:
    engine::core::Ref<Chicken> chicken;

    void OnCollisionEnter(const engine::core::Collision& collision) override;
};

} // namespace lurch::game::hazards
