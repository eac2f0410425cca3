#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <map>
#include <mutex>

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
    std::lock_guard lock(r.mutex);
    if (auto it = r.byName.find(name); it != r.byName.end()) return it->second;
    if (!Synth::IsCue(name)) return {};
    // Synthesis takes up to a few tens of milliseconds, once per cue per process.
    AudioClipRef made(std::string(name), Synth::Make(name));
    r.byName.emplace(std::string(name), made);
    return made;
}

bool AudioClips::Add(const AudioClipRef& clips) {
    if (!clips || clips.Name().empty()) {
        core::Log::Error("Audio clip not added: it needs a name and at least one take");
        return false;
    }
    if (Synth::IsCue(clips.Name())) {
        core::Log::Error("Audio clip \"" + clips.Name() + "\" not added: that name is a synthesised cue");
        return false;
    }
    Registry& r = Clips();
    std::lock_guard lock(r.mutex);
    r.byName.insert_or_assign(clips.Name(), clips);
    return true;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names = Synth::CueNames();
    {
        Registry& r = Clips();
        std::lock_guard lock(r.mutex);
        for (const auto& entry : r.byName)
            if (!Synth::IsCue(entry.first)) names.push_back(entry.first);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace lurch::engine::audio
