#include "app/ModuleTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/GameTypes.h"

namespace lurch::app {

void RegisterAllTypes() {
    engine::audio::RegisterAudioTypes();
    engine::navigation::RegisterNavigationTypes();
    engine::physics::RegisterPhysicsTypes();
    game::RegisterTypes();
}

} // namespace lurch::app
