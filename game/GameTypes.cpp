/*
 * Gathers the registration functions of the game's areas behind one call. A new area joins by
 * including its header and calling its function here, while a new component in an area already
 * listed belongs in that area's own function.
 */
#include "game/GameTypes.h"

#include "game/camera/CameraTypes.h"
#include "game/character/CharacterTypes.h"
#include "game/entities/EntityTypes.h"
#include "game/hazards/HazardTypes.h"
#include "game/race/RaceTypes.h"
#include "game/replay/ReplayTypes.h"
#include "game/rivals/RivalTypes.h"
#include "game/scene/SceneTypes.h"
#include "game/skins/SkinTypes.h"
#include "game/tuning/TuningTypes.h"
#include "game/ui/UiTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/settings/SettingsTypes.h"

namespace lurch::game {

void RegisterTypes() {
    entities::RegisterEntityTypes();
    tuning::RegisterTuningTypes();
    scene::RegisterSceneTypes();
    rivals::RegisterRivalTypes();
    hazards::RegisterHazardTypes();
    camera::RegisterCameraTypes();
    character::RegisterCharacterTypes();
    race::RegisterRaceTypes();
    // This is the game's ui namespace; the engine's UI components have a separate function of the
    // same name.
    ui::RegisterUiTypes();
    skins::RegisterSkinTypes();
    audio::RegisterAudioTypes();
    replay::RegisterReplayTypes();
    settings::RegisterSettingsTypes();
}

} // namespace lurch::game
