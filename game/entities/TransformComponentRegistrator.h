#pragma once
// Records a transform of the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class TransformComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(TransformComponentRegistrator)
public:
    engine::core::Ref<engine::core::Transform> value;

    void Awake() override;
};

} // namespace lurch::game::entities
