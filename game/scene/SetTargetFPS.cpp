/*
 * Passes a fixed frame rate to the engine's global time settings once, at start.
 */
#include "game/scene/SetTargetFPS.h"

#include "engine/core/Time.h"

namespace lurch::game::scene {

void SetTargetFPS::Describe(engine::core::TypeBuilder<SetTargetFPS>&) {}

void SetTargetFPS::Start() { engine::core::Time::SetTargetFrameRate(TARGET_FRAME_RATE); }

} // namespace lurch::game::scene
