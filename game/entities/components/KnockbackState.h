#pragma once
// Present on a character while a knock-back runs.
#include "engine/core/Codec.h"

namespace Lurchway::Components {

struct KnockbackState {
    float timer = 0;    // seconds since the knock-back began
    float lifetime = 0; // seconds it lasts
    bool playerWasInRunState = false; // selects the run-back layers
    int direction = 0;  // which run-back layer rises: 0 left, 1 right

    bool operator==(const KnockbackState&) const = default;
};

void Describe(lurch::engine::core::TypeBuilder<KnockbackState>& type);

} // namespace Lurchway::Components
