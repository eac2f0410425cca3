#pragma once
namespace lurch::engine::audio {

// Makes AudioSource and AudioListener known to scene files by name.
void RegisterAudioTypes();

} // namespace lurch::engine::audio
