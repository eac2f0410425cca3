#pragma once
// The registration step every registrator runs when its scene object is created:
//
//     void SwerveRegistrator::Awake() {
//         if (Swerve* swerve = Registration::AddTo<Swerve>(*this)) swerve->walkTime = 0;
//     }
//
// The constructor finds the object's Entity and creates its entity if no registrator has yet;
// Add then gets the record, adding a zero-filled one when the entity has none.
#include "engine/core/Component.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/World.h"

namespace lurch::game::entities {

class Registration {
public:
    // Empty when the object has no Entity (silently), or when its entity was made in a world
    // that has since been torn down (logged).
    explicit Registration(const engine::core::Component& registrator);

    explicit operator bool() const { return world != nullptr; }
    template <class R> R& Add() { return world->Get<R>(entity); }

    // The whole step for a registrator of one record; null when the registration is empty.
    template <class R> static R* AddTo(const engine::core::Component& registrator) {
        Registration registration(registrator);
        return registration ? &registration.Add<R>() : nullptr;
    }

private:
    engine::ecs::World* world = nullptr;
    engine::ecs::Entity entity;
};

} // namespace lurch::game::entities
