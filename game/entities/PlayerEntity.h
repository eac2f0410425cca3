#pragma once
// How a scene makes the player's character an entity: one Entity and the registrators whose
// records the movement, swerve, weight, knock-back, kill, respawn and turning systems need
// together (CharacterComponentRegistrator with the animator record, PlayerTag, DrunkardTag,
// AnimatorWeights, Swerve, CanKnockback, EnterToIdleState, Puppet and both random animator
// properties). Scene files can write the same components by name; this is the one place
// that knows the grouping, for code and tests.
//
//     PlayerEntityParts parts;
//     parts.model = &model;
//     parts.animator = model.GetComponent<engine::animation::Animator>();
//     parts.weights = scene's layer indices and rates;
//     PlayerEntity::AddRegistrators(runner, parts);
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/Puppet.h"
#include "game/entities/components/AnimatorWeights.h"

namespace lurch::game::entities {

struct PlayerEntityParts {
    engine::core::Ref<engine::core::SceneObject> model;    // the character model; its transform turns
    engine::core::Ref<engine::animation::Animator> animator; // the model's animator
    engine::core::Ref<engine::puppet::Puppet> puppet;       // the character's ragdoll
    engine::core::Ref<engine::puppet::BehaviourPuppet> behaviourPuppet;
    engine::core::Ref<engine::puppet::BehaviourFall> behaviourFall;
    engine::core::Ref<engine::core::Transform> respawnPoint;
    Lurchway::Components::AnimatorWeights weights; // layer indices, starting weights, rates
    // Swerve clocks and sides as the scene sets them (SwerveRegistrator's fields).
    float walkTimer = 0;
    float walkTimeMin = 0;
    float walkTimeMax = 0;
    int walkDirection = 0;
    float runTimer = 0;
    float runTimeMin = 0;
    float runTimeMax = 0;
    int runDirection = 0;
    float idleInterval = 0;
    std::vector<int> idleValues; // at least two, so a draw always has a candidate
    float walkInterval = 0;
    std::vector<int> walkValues;
};

class PlayerEntity {
public:
    // Adds the registrators (and an Entity, unless the object has one) to `object` in one
    // batch, so each registrator wakes with its fields already set.
    static void AddRegistrators(engine::core::SceneObject& object, const PlayerEntityParts& parts);
};

} // namespace lurch::game::entities
