#pragma once
// Writes a clip as a WAV file (16-bit PCM at the clip's 48 kHz), to listen to what the code
// makes in any player.
#include <string>

#include "engine/audio/AudioClip.h"

namespace lurch::engine::audio {

// Empty on success, otherwise what went wrong, naming the file.
std::string WriteWav(const std::string& path, const AudioClip& clip);

} // namespace lurch::engine::audio
