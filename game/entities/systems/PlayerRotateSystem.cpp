/*
 * Adds a yaw step to the model's local Euler angles for each pairing of a joystick with a player
 * character. Two gates come first: the animator's stand-up float and the puppet's balance state.
 * Without a joystick entity nothing turns.
 */
#include "game/entities/systems/PlayerRotateSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::entities::systems {

void PlayerRotateSystem::Init(engine::ecs::World& world) {
    _world = &world;
    characterModelFilter = &world.GetFilter<Inc<CharacterComponent, PuppetComponent, PlayerTag>>();
    joystickFilter = &world.GetFilter<Inc<JoystickComponent>>();
}

void PlayerRotateSystem::Run() {
    using engine::puppet::BehaviourPuppet;
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t j : joystickFilter->Walk()) {
        const JoystickComponent& stick = joystickFilter->Get1(j);
        for (std::size_t i : characterModelFilter->Walk()) {
            const CharacterComponent& character = characterModelFilter->Get1(i);
            const PuppetComponent& puppet = characterModelFilter->Get2(i);
            // The field outlives the loop pass, so it is cleared here; otherwise a character
            // without an animator would be judged by the previous one's value.
            stand_up_process = 0;
            if (engine::animation::Animator* animator = character.characterAnimator.Get())
                stand_up_process = animator->GetFloat("stand_up_process");
            const BehaviourPuppet* balance = puppet.behaviourPuppet.Get();
            engine::core::Transform* model = character.characterModelTransform.Get();
            if (!balance || balance->GetState() != BehaviourPuppet::State::Puppet || stand_up_process != 0 || !model)
                continue;
            rotateEulers = model->LocalEulerAngles();
            // With MAN_ROTATION at 90, a stick at 0.5 and dt 0.02, the yaw grows by 0.9 degrees;
            // the other two angles are written back as read.
            rotateEulers.y += stick.value.x * tuning::RemoteSettingsValues::MAN_ROTATION * dt;
            model->SetLocalEulerAngles(rotateEulers);
        }
    }
}

} // namespace lurch::game::entities::systems
