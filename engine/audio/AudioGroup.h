#pragma once
// The volume group a source plays in. Every group also goes through the master volume.
// Scene files name it: "group": "effects" or "music".
#include <string>

#include "engine/core/Codec.h"

namespace lurch::engine::audio {

enum class AudioGroup { Effects, Music };

inline constexpr int AUDIO_GROUP_COUNT = 2;

const char* AudioGroupName(AudioGroup group);

} // namespace lurch::engine::audio

namespace lurch::engine::core {
template <> struct Codec<audio::AudioGroup> {
    static std::string Name() { return "audio group"; }
    static bool Read(audio::AudioGroup& out, const Value& v, ReadContext& c);
    static Value Write(audio::AudioGroup in, WriteContext&) { return audio::AudioGroupName(in); }
};
} // namespace lurch::engine::core
