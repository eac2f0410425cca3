#pragma once
// A location's respawn points: the direct children of this object, in child order (the street
// layout puts them there as the scene wakes). Before the first frame it hands them to the race.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace lurch::game::rivals {

class RespawnPoints final : public engine::core::Component {
    LURCH_TYPE(RespawnPoints)
public:
    std::vector<engine::core::Ref<engine::core::Transform>> respawnPoints;

    void Start() override;
};

} // namespace lurch::game::rivals
