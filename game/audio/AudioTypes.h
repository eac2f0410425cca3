#pragma once
namespace lurch::game::audio {

// Registers the sound cue components with the scene loader. Called from RegisterTypes().
void RegisterAudioTypes();

} // namespace lurch::game::audio
