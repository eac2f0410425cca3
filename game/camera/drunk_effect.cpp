/*
 * Publishes six parameters to the scene and pushes them, late in each frame, into the material
 * that comes with the image effect base. Code that animates the wobble therefore only changes
 * fields and never touches the material.
 */
#include "game/camera/drunk_effect.h"

namespace lurch::game::camera {

void drunk_effect::Describe(engine::core::TypeBuilder<drunk_effect>& t) {
    t.Base<engine::render::ImageEffect>()
        .Field("speed", &drunk_effect::speed)
        .Field("valueX", &drunk_effect::valueX)
        .Field("valueY", &drunk_effect::valueY)
        .Field("valueMultiplier", &drunk_effect::valueMultiplier)
        .Field("offsetTimeMultiplier", &drunk_effect::offsetTimeMultiplier)
        .Field("offsetMultiplier", &drunk_effect::offsetMultiplier);
}

// Late, so the values the blend produced in this frame's Update are the ones drawn.
void drunk_effect::LateUpdate() { ApplyToMaterial(); }

void drunk_effect::ApplyToMaterial() {
    // Without a material the frame is skipped; the fields keep their values and are written once
    // one is assigned.
    if (!material) return;
    material->SetFloat("_Speed", speed);
    material->SetFloat("_valueX", valueX);
    material->SetFloat("_valueY", valueY);
    material->SetFloat("_valueMultiplier", valueMultiplier);
    material->SetFloat("_offsetTimeMultiplier", offsetTimeMultiplier);
    material->SetFloat("_offsetMultiplier", offsetMultiplier);
}

} // namespace lurch::game::camera
