/*
 * Forwards the description to the entity records' shared routine, so the field list is kept in one
 * place.
 */
#include "game/character/RandomAnimatorProperty.h"

#include "game/entities/components/RandomAnimatorProperties.h"

namespace lurch::game::character {

void Describe(engine::core::TypeBuilder<RandomAnimatorProperty>& type) { Lurchway::Components::DescribeRandomProperty(type); }

} // namespace lurch::game::character
