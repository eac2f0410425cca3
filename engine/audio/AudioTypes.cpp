/*
 * Registers both audio components in the global type registry; run it before loading scenes that
 * name them.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::audio {

void RegisterAudioTypes() {
    core::TypeRegistry::Global().Register<AudioSource>();
    core::TypeRegistry::Global().Register<AudioListener>();
}

} // namespace lurch::engine::audio
