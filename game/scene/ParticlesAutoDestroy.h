#pragma once
// On a one-shot effect: removes the whole object once its particle system (with the systems
// below it) has stopped emitting and its last particle has died. An object without a particle
// system of its own is left alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/render/ParticleSystem.h"

namespace lurch::game::scene {

class ParticlesAutoDestroy final : public engine::core::Component {
    LURCH_TYPE(ParticlesAutoDestroy)
public:
    void Start() override;
    void Update() override;

private:
    engine::core::Ref<engine::render::ParticleSystem> ps;
};

} // namespace lurch::game::scene
