#pragma once
// The clips scene files can name. The synthesised cues ("synth:click", ...; Synth.h) are made
// on first use and kept; clips made from PCM in code join with Add. Process-wide and
// thread-safe (clips are immutable).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipRef.h"

namespace lurch::engine::audio {

class AudioClips {
public:
    // Empty when nothing has that name.
    static AudioClipRef Find(std::string_view name);
    // Under its name, replacing what had that name; a synth cue's name cannot be taken.
    // False (with a logged error) when refused.
    static bool Add(const AudioClipRef& clips);
    // Every name Find knows, sorted.
    static std::vector<std::string> Names();
};

} // namespace lurch::engine::audio
