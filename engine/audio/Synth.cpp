/*
 * Maps cue names to the recipes that make their samples, and wraps the results as clips. One table
 * drives everything: the name list, the lookups and Make all read it, so a new cue needs only a
 * new row.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <functional>

#include "engine/audio/SynthCues.h"
#include "engine/core/Log.h"

namespace lurch::engine::audio {

namespace {

struct Cue {
    const char* name;
    int takes;
    std::function<synth::Buffer(int)> make;
    bool loop = false;
};

// Built on the first call and kept for the program's life, so the pointers FindCue hands out stay
// valid. Recipes without takes are wrapped in lambdas that ignore the index.
const std::vector<Cue>& Cues() {
    using namespace synth;
    static const std::vector<Cue> cues = {
        {"synth:click", 1, [](int) { return Click(); }},
        {"synth:footstep", FOOTSTEP_TAKES, Footstep},
        {"synth:bottle", 1, [](int) { return Bottle(); }},
        {"synth:no-bottle", 1, [](int) { return NoBottle(); }},
        {"synth:wasted", 1, [](int) { return Wasted(); }},
        {"synth:horn", 2, Horn},
        {"synth:countdown", 1, [](int) { return Countdown(); }},
        {"synth:loading", 1, [](int) { return Loading(); }},
        {"synth:whoa", 2, Whoa},
        {"synth:finish", 1, [](int) { return Finish(); }},
        {"synth:engine", 1, [](int) { return Engine(); }, true},
        {"synth:bell", 1, [](int) { return Bell(); }},
        {"synth:cluck", 3, Cluck},
        {"synth:whistle", 1, [](int) { return Whistle(); }},
    };
    return cues;
}

// Matches the whole name, "synth:" included, and gives null when there is none.
const Cue* FindCue(std::string_view name) {
    for (const Cue& c : Cues())
        if (name == c.name) return &c;
    return nullptr;
}

} // namespace

const std::vector<std::string>& Synth::CueNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Cue& c : Cues()) out.emplace_back(c.name);
        return out;
    }();
    return names;
}

bool Synth::IsCue(std::string_view name) { return FindCue(name) != nullptr; }

bool Synth::IsLoop(std::string_view name) {
    const Cue* c = FindCue(name);
    return c && c->loop;
}

// Runs the recipe once per take, with indices from 0, while clip names count from 1: the second
// horn is "synth:horn#2". A take that fails to become a clip is logged and left out, so the list
// can be shorter than the cue's `takes`.
std::vector<std::shared_ptr<const AudioClip>> Synth::Make(std::string_view name) {
    std::vector<std::shared_ptr<const AudioClip>> takes;
    const Cue* c = FindCue(name);
    if (!c) return takes;
    for (int i = 0; i < c->takes; ++i) {
        const synth::Buffer pcm = c->make(i);
        std::string clipName = c->takes > 1 ? std::string(c->name) + "#" + std::to_string(i + 1) : std::string(c->name);
        ClipResult made = AudioClip::FromPcm(std::move(clipName), pcm, 1, AudioClip::SAMPLE_RATE);
        if (made)
            takes.push_back(std::move(made.clip));
        else
            core::Log::Error(made.error);
    }
    return takes;
}

} // namespace lurch::engine::audio
