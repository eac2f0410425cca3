/*
 * Looks clips up by name in one mutex-guarded map, which holds both added clips and the cues and
 * tunes made so far. Find fills it lazily, while Add refuses generated names so an added clip
 * never hides a cue or tune. Names merges the generated names with the map's.
 */
#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/audio/Music.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace lurch::engine::audio {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, AudioClipRef, std::less<>> byName;
};
Registry& Clips() {
    static Registry registry;
    return registry;
}
} // namespace

AudioClipRef AudioClips::Find(std::string_view name) {
    Registry& r = Clips();
    // Held through synthesis too, so two threads asking for the same cue cannot both make it;
    // other lookups wait meanwhile.
    std::lock_guard lock(r.mutex);
    if (auto it = r.byName.find(name); it != r.byName.end()) return it->second;
    AudioClipRef made;
    if (Synth::IsCue(name)) {
        // Synthesis takes up to a few tens of milliseconds, once per cue per process.
        made = AudioClipRef(std::string(name), Synth::Make(name));
    } else if (auto tune = Music::Make(name)) {
        made = AudioClipRef(std::move(tune));
    } else {
        // Unknown names are not stored, so a clip added later under this name is found.
        return {};
    }
    r.byName.emplace(std::string(name), made);
    return made;
}

bool AudioClips::Add(const AudioClipRef& clips) {
    if (!clips || clips.Name().empty()) {
        core::Log::Error("Audio clip not added: it needs a name and at least one take");
        return false;
    }
    if (Synth::IsCue(clips.Name()) || Music::IsTune(clips.Name())) {
        core::Log::Error("Audio clip \"" + clips.Name() + "\" not added: that name is a synthesised cue or tune");
        return false;
    }
    Registry& r = Clips();
    std::lock_guard lock(r.mutex);
    r.byName.insert_or_assign(clips.Name(), clips);
    return true;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names = Synth::CueNames();
    names.insert(names.end(), Music::TuneNames().begin(), Music::TuneNames().end());
    {
        Registry& r = Clips();
        std::lock_guard lock(r.mutex);
        // Cues and tunes already made are in the map as well as in the lists above, so they are
        // skipped here to avoid listing them twice.
        for (const auto& entry : r.byName)
            if (!Synth::IsCue(entry.first) && !Music::IsTune(entry.first)) names.push_back(entry.first);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace lurch::engine::audio
