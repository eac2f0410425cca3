/*
 * Exposes three settings to reflection and, at Awake, forwards them to a shared helper that does
 * the registering.
 */
#include "game/entities/UpdateRandomIdleAnimatorPropertyRegistrator.h"

#include "game/entities/RandomAnimatorPropertyRegistration.h"
#include "game/entities/components/RandomAnimatorProperties.h"

namespace lurch::game::entities {

using R = UpdateRandomIdleAnimatorPropertyRegistrator;

void R::Describe(engine::core::TypeBuilder<R>& type) {
    type.Field("interval", &R::interval)
        .Field("availableValues", &R::availableValues)
        .Field("listCapacity", &R::listCapacity);
}

void R::Awake() {
    // The record type is named explicitly because none of the arguments mentions it; another type
    // here would register another property with these settings.
    RegisterRandomAnimatorProperty<Lurchway::Components::UpdateRandomIdleAnimatorProperty>(*this, interval,
                                                                                          availableValues, listCapacity);
}

} // namespace lurch::game::entities
