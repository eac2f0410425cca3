#pragma once
// Puts a copy of one of its hats, drawn at random, on its character's head when the scene
// starts: a crowd whose hats differ from run to run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/puppet/PropHolder.h"

namespace lurch::game::skins {

class RandomHat final : public engine::core::Component {
    LURCH_TYPE(RandomHat)
public:
    std::vector<engine::core::Ref<engine::core::SceneObject>> hats;
    engine::core::Ref<engine::puppet::PropHolder> headPropMuscle;

    void Start() override;
};

} // namespace lurch::game::skins
