#pragma once
// A character's locomotion state. The entity systems say the same with the tags IdleState,
// WalkState and RunState.
#include <cstdint>

namespace lurch::game::entities {

enum class MovementState : std::int32_t { None = 0, Idle = 1, Walk = 2, Run = 3 };

} // namespace lurch::game::entities
