#pragma once
// Lets another scene object (a collider on a body part) reach the Entity of its character.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "game/entities/Entity.h"

namespace lurch::game::entities {

class EntityLink final : public engine::core::Component {
    LURCH_TYPE(EntityLink)
public:
    engine::core::Ref<Entity> entity;
};

} // namespace lurch::game::entities
