#pragma once
// Records the scene object that carries it.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class SceneObjectComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(SceneObjectComponentRegistrator)
public:
    void Awake() override;
};

} // namespace lurch::game::entities
