#pragma once
// Records the transform a character turns towards at the finish.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class FinishRotateTargetRegistrator final : public engine::core::Component {
    LURCH_TYPE(FinishRotateTargetRegistrator)
public:
    engine::core::Ref<engine::core::Transform> target;

    void Awake() override;
};

} // namespace lurch::game::entities
