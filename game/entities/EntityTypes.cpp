/*
 * Enters the entity layer's component types in the global type registry, then has the character
 * systems registered. Components come from scenes or from code such as PlayerEntity, and systems
 * go into the lists of the entity world. Run it before anything reads Entities::World():
 * SystemCatalog warns about a system that arrives once the world stands, because such a system
 * runs only in a world built later.
 */
#include "game/entities/EntityTypes.h"

#include "engine/core/Reflect.h"
#include "game/entities/AnimatorWeightsComponentRegistrator.h"
#include "game/entities/CameraComponentRegistrator.h"
#include "game/entities/CameraControllerComponentRegistrator.h"
#include "game/entities/CharacterComponentRegistrator.h"
#include "game/entities/Entities.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityLink.h"
#include "game/entities/FPSCounterComponentRegistrator.h"
#include "game/entities/FinishRotateTargetRegistrator.h"
#include "game/entities/JoystickComponentRegistrator.h"
#include "game/entities/PuppetComponentRegistrator.h"
#include "game/entities/RectTransformComponentRegistrator.h"
#include "game/entities/SceneObjectComponentRegistrator.h"
#include "game/entities/SwerveComponentRegistrator.h"
#include "game/entities/SwerveRegistrator.h"
#include "game/entities/TagRegistrators.h"
#include "game/entities/TransformComponentRegistrator.h"
#include "game/entities/UITextComponentRegistrator.h"
#include "game/entities/UpdateRandomIdleAnimatorPropertyRegistrator.h"
#include "game/entities/UpdateRandomWalkAnimatorPropertyRegistrator.h"
#include "game/entities/WastedLabelComponentRegistrator.h"
#include "game/entities/joystick/Joystick.h"
#include "game/entities/joystick/UIEventDataSender.h"
#include "game/entities/systems/CharacterSystems.h"

namespace lurch::game::entities {

void RegisterEntityTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<Entities>();
    registry.Register<Entity>();
    registry.Register<EntityLink>();

    // A registrator works only beside an Entity on the same scene object. Registration comes up
    // empty without one, and otherwise the first registrator to wake creates the entity that the
    // others then share.
    registry.Register<AnimatorWeightsComponentRegistrator>();
    registry.Register<CameraComponentRegistrator>();
    registry.Register<CameraControllerComponentRegistrator>();
    registry.Register<CanKnockbackRegistrator>();
    registry.Register<CharacterComponentRegistrator>();
    registry.Register<ChickenRegistrator>();
    registry.Register<DrunkardTagRegistrator>();
    registry.Register<EnterToIdleStateRegistrator>();
    registry.Register<FinishRotateTargetRegistrator>();
    registry.Register<FPSCounterComponentRegistrator>();
    registry.Register<FPSCounterTagRegistrator>();
    registry.Register<SceneObjectComponentRegistrator>();
    registry.Register<JoystickComponentRegistrator>();
    registry.Register<MainCameraTagRegistrator>();
    registry.Register<PlayerTagRegistrator>();
    registry.Register<PuppetComponentRegistrator>();
    registry.Register<RectTransformComponentRegistrator>();
    // This and SwerveRegistrator write the same Swerve record. This one copies a whole record from
    // the scene, while the other sets the fields singly and starts walkTime and runTime at 0. With
    // both on one object, the one that wakes later overwrites the other's values.
    registry.Register<SwerveComponentRegistrator>();
    registry.Register<SwerveRegistrator>();
    registry.Register<UITextComponentRegistrator>();
    registry.Register<TransformComponentRegistrator>();
    registry.Register<UIEventsReceiverComponentRegistrator>();
    registry.Register<UpdateRandomIdleAnimatorPropertyRegistrator>();
    registry.Register<UpdateRandomWalkAnimatorPropertyRegistrator>();
    registry.Register<WastedLabelComponentRegistrator>();

    registry.Register<joystick::Joystick>();
    registry.Register<joystick::UIEventDataSender>();
    // The order of registration does not matter for systems: SystemCatalog fills the lists by
    // walking the name arrays of SystemOrder.h. A new system therefore needs its name there as
    // well, or registering it aborts the process.
    systems::RegisterCharacterSystems();
}

} // namespace lurch::game::entities
