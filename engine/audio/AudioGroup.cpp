/*
 * Converts volume groups to and from the names scene files use. Reading matches the whole string
 * exactly, and anything else fails with the offending value described, leaving `out` as it was.
 */
#include "engine/audio/AudioGroup.h"

namespace lurch::engine::audio {

const char* AudioGroupName(AudioGroup group) { return group == AudioGroup::Music ? "music" : "effects"; }

} // namespace lurch::engine::audio

namespace lurch::engine::core {

bool Codec<audio::AudioGroup>::Read(audio::AudioGroup& out, const Value& v, ReadContext& c) {
    if (v.IsString() && v.AsString() == "effects") return out = audio::AudioGroup::Effects, true;
    if (v.IsString() && v.AsString() == "music") return out = audio::AudioGroup::Music, true;
    return c.Fail("audio group must be \"effects\" or \"music\", not " + v.Describe());
}

} // namespace lurch::engine::core
