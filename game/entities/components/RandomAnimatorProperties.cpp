#include "game/entities/components/RandomAnimatorProperties.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {
namespace {

template <class R> void DescribeRandomProperty(lurch::engine::core::TypeBuilder<R>& type) {
    type.Field("timer", &R::timer)
        .Field("interval", &R::interval)
        .Field("availableValues", &R::availableValues)
        .Field("availableValuesExcludePrev", &R::availableValuesExcludePrev)
        .Field("randomValue", &R::randomValue);
}

} // namespace

void Describe(lurch::engine::core::TypeBuilder<UpdateRandomIdleAnimatorProperty>& type) { DescribeRandomProperty(type); }
void Describe(lurch::engine::core::TypeBuilder<UpdateRandomWalkAnimatorProperty>& type) { DescribeRandomProperty(type); }

} // namespace Lurchway::Components
