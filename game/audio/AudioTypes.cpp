/*
 * Adds the components of this module to the global type registry, one Register call each. Scene
 * data names a component by its type, so a new one needs a line here before a scene can use it.
 * NearestRunner has no line because it is a plain function.
 */
#include "game/audio/AudioTypes.h"

#include "engine/core/Reflect.h"
#include "game/audio/BottleAnimationsEvents.h"
#include "game/audio/FootStepSoundAnimEvent.h"
#include "game/audio/IntervalCue.h"
#include "game/audio/MusicDuck.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/RunnerNearCue.h"
#include "game/audio/SoundsManager.h"
#include "game/audio/SoundsManagerLink.h"
#include "game/audio/StreetMusic.h"
#include "game/audio/TransportSound.h"

namespace lurch::game::audio {

void RegisterAudioTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<SoundsManager>();
    registry.Register<SoundsManagerLink>();
    registry.Register<FootStepSoundAnimEvent>();
    registry.Register<BottleAnimationsEvents>();
    registry.Register<TransportSound>();
    registry.Register<RunnerNearCue>();
    registry.Register<IntervalCue>();
    registry.Register<MusicPlayer>();
    registry.Register<StreetMusic>();
    registry.Register<MusicDuck>();
}

} // namespace lurch::game::audio
