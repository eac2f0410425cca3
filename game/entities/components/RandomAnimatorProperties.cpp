/*
 * Registers both random-value records through one shared template, so their field names cannot
 * drift apart.
 */
#include "game/entities/components/RandomAnimatorProperties.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

// The template needs members with these exact names in the record.
void Describe(lurch::engine::core::TypeBuilder<UpdateRandomIdleAnimatorProperty>& type) { DescribeRandomProperty(type); }
void Describe(lurch::engine::core::TypeBuilder<UpdateRandomWalkAnimatorProperty>& type) { DescribeRandomProperty(type); }

} // namespace Lurchway::Components
