/*
 * Registers the knock-back record for reflection, tying each field's name to its member; the names
 * are plain strings, so renaming a member leaves them unchanged.
 */
#include "game/entities/components/KnockbackState.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

void Describe(lurch::engine::core::TypeBuilder<KnockbackState>& type) {
    type.Field("timer", &KnockbackState::timer)
        .Field("lifetime", &KnockbackState::lifetime)
        .Field("playerWasInRunState", &KnockbackState::playerWasInRunState)
        .Field("direction", &KnockbackState::direction);
}

} // namespace Lurchway::Components
