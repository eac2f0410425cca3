/*
 * Finds the particle system once at start, then asks each frame whether it still lives, and
 * destroys the object when it does not.
 */
#include "game/scene/ParticlesAutoDestroy.h"

#include "engine/core/Runtime.h"

namespace lurch::game::scene {

void ParticlesAutoDestroy::Describe(engine::core::TypeBuilder<ParticlesAutoDestroy>&) {}

void ParticlesAutoDestroy::Start() { ps.Reset(GetComponent<engine::render::ParticleSystem>()); }

void ParticlesAutoDestroy::Update() {
    if (ps && !ps->IsAlive(true)) GetRuntime().Destroy(&GetSceneObject());
}

} // namespace lurch::game::scene
