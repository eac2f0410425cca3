#pragma once
// On a lethal street object or a finish line. A runner whose body touches it is made limp: the
// human player's knock-out or finish goes to the race controller (with an optional slow motion
// and a shove away from this object), a bot is thrown straight up when it runs into a trigger
// and its driver is told, which ends its race (finished or knocked out).
// Solid colliders count any part of the body; triggers only the ragdoll's chest, so a hand
// reaching across a finish line does not end the race.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::hazards {

class KillPlayerCollider final : public engine::core::Component {
    LURCH_TYPE(KillPlayerCollider)
public:
    bool isFinish = false;
    bool setTimeScaleAfterCollide = false; // slow motion when the human player is hit
    float timeScale = 0.4f;
    bool impulse = false; // shove the body when it is hit
    float impulseUnpin = 50; // how far the hit loosens the hips from their animation target
    float impulseForce = 10000;
    engine::core::Vec3 impulseOffset{0.0f}; // from this object to the point the shove pushes away from
    engine::core::Ref<engine::audio::AudioSource> finishSound; // the human player crossing a finish line

    // A lethal one joins the hazards whose moves are kept for the knock-out replay.
    void Awake() override;
    void OnCollisionEnter(const engine::core::Collision& collision) override;
    void OnTriggerEnter(engine::core::Component& otherCollider) override;

private:
    void KillOrFinish(engine::core::SceneObject& touching, bool trigger);

    engine::core::Vec3 impulseDirection{0.0f}; // the last shove, before the force factor
};

} // namespace lurch::game::hazards
