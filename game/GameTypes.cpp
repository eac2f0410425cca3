#include "game/GameTypes.h"

#include "game/camera/CameraTypes.h"
#include "game/character/CharacterTypes.h"
#include "game/entities/EntityTypes.h"
#include "game/hazards/HazardTypes.h"
#include "game/scene/SceneTypes.h"
#include "game/tuning/TuningTypes.h"

namespace lurch::game {

void RegisterTypes() {
    entities::RegisterEntityTypes();
    tuning::RegisterTuningTypes();
    scene::RegisterSceneTypes();
    hazards::RegisterHazardTypes();
    camera::RegisterCameraTypes();
    character::RegisterCharacterTypes();
}

} // namespace lurch::game
