/*
 * Turns its object by frame time times m_Speed; at 30, a frame of 0.02 seconds adds 0.6 degrees
 * about both axes.
 */
#include "game/scene/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace lurch::game::scene {

void AutoRotate::Describe(engine::core::TypeBuilder<AutoRotate>& t) { t.Field("m_Speed", &AutoRotate::m_Speed); }

void AutoRotate::Update() {
    const float angle = engine::core::Time::DeltaTime() * m_Speed;
    GetTransform().Rotate({angle, angle, 0}, engine::core::Space::Self);
}

} // namespace lurch::game::scene
