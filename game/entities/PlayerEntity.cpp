/*
 * Sets up the player's entity in code by adding an Entity and the registrators and copying the
 * parts into their fields. Everything happens inside one runtime batch, which holds back waking
 * until the fields are filled. Then the first registrator to wake creates the entity, and the rest
 * add their records to it.
 */
#include "game/entities/PlayerEntity.h"

#include "engine/core/Runtime.h"
#include "game/entities/AnimatorWeightsComponentRegistrator.h"
#include "game/entities/CharacterComponentRegistrator.h"
#include "game/entities/Entity.h"
#include "game/entities/PuppetComponentRegistrator.h"
#include "game/entities/SwerveRegistrator.h"
#include "game/entities/TagRegistrators.h"
#include "game/entities/UpdateRandomIdleAnimatorPropertyRegistrator.h"
#include "game/entities/UpdateRandomWalkAnimatorPropertyRegistrator.h"

namespace lurch::game::entities {

void PlayerEntity::AddRegistrators(engine::core::SceneObject& object, const PlayerEntityParts& parts) {
    engine::core::Runtime& runtime = object.GetRuntime();
    // A registrator copies its fields into the record once, in Awake. Waking inside AddComponent
    // would record the defaults, such as a walkTimeMin of 0, and the assignments below would come
    // too late. Any new way out of this method has to pass EndBatch as well.
    runtime.BeginBatch();
    // Without an Entity, Registration gives up silently and no record is made. One already there
    // is kept, so records it has and the new ones belong to the same entity.
    if (!object.GetComponent<Entity>()) object.AddComponent<Entity>();

    CharacterComponentRegistrator& character = object.AddComponent<CharacterComponentRegistrator>();
    // Both register flags are set whatever the parts hold, even with the model or animator unset.
    character.registerCharacterModelComponent = true;
    character.characterModelObject = parts.model;
    // The model may be unset; the transform is then null instead of being fetched through an empty
    // reference.
    character.characterModelTransform = parts.model ? &parts.model->GetTransform() : nullptr;
    character.registerCharacterAnimatorComponent = true;
    character.characterAnimator = parts.animator;

    object.AddComponent<PlayerTagRegistrator>();
    object.AddComponent<DrunkardTagRegistrator>();
    object.AddComponent<AnimatorWeightsComponentRegistrator>().component = parts.weights;

    SwerveRegistrator& swerve = object.AddComponent<SwerveRegistrator>();
    // walkTime and runTime have no counterpart in the parts, because SwerveRegistrator starts them
    // at 0.
    swerve.walkTimer = parts.walkTimer;
    swerve.walkTimeMin = parts.walkTimeMin;
    swerve.walkTimeMax = parts.walkTimeMax;
    swerve.walkDirection = parts.walkDirection;
    swerve.runTimer = parts.runTimer;
    swerve.runTimeMin = parts.runTimeMin;
    swerve.runTimeMax = parts.runTimeMax;
    swerve.runDirection = parts.runDirection;

    object.AddComponent<CanKnockbackRegistrator>();
    object.AddComponent<EnterToIdleStateRegistrator>();

    PuppetComponentRegistrator& puppet = object.AddComponent<PuppetComponentRegistrator>();
    puppet.puppet = parts.puppet;
    puppet.behaviourPuppet = parts.behaviourPuppet;
    puppet.behaviourFall = parts.behaviourFall;
    puppet.respawnPoint = parts.respawnPoint;

    auto& idle = object.AddComponent<UpdateRandomIdleAnimatorPropertyRegistrator>();
    idle.interval = parts.idleInterval;
    idle.availableValues = parts.idleValues;
    auto& walk = object.AddComponent<UpdateRandomWalkAnimatorPropertyRegistrator>();
    walk.interval = parts.walkInterval;
    walk.availableValues = parts.walkValues;
    runtime.EndBatch();
}

} // namespace lurch::game::entities
