/*
 * Gathers the type registration of the engine modules and the game behind one call, which has to
 * come before a scene or the entity world needs those types; a new module with component types
 * needs its call added here.
 */
#include "app/ModuleTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/KeyToggle.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/puppet/PuppetTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"

namespace lurch::app {

void RegisterAllTypes() {
    engine::animation::RegisterAnimationTypes();
    engine::audio::RegisterAudioTypes();
    engine::input::RegisterInputTypes();
    engine::navigation::RegisterNavigationTypes();
    engine::physics::RegisterPhysicsTypes();
    engine::puppet::RegisterPuppetTypes();
    engine::render::RegisterRenderTypes();
    engine::ui::RegisterUiTypes();
    game::RegisterTypes();
}

} // namespace lurch::app
