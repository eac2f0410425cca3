/*
 * Turns a tune's name into a finished clip. One table pairs each name with the function that
 * writes its score; Make looks the name up, renders the score as a loop and wraps the samples as a
 * mono clip. Nothing is cached here, so each Make call renders again.
 */
#include "engine/audio/Music.h"

#include <functional>

#include "engine/audio/SynthTunes.h"
#include "engine/core/Log.h"

namespace lurch::engine::audio {

namespace {

// The loudest moment of a tune, under the cues' 0.6: music sits below the game's sounds.
constexpr float PEAK = 0.5f;

struct Tune {
    const char* name;
    std::function<synth::Score()> score;
};

// Built on first use and not changed afterwards, so the pointers FindTune returns stay valid.
const std::vector<Tune>& Tunes() {
    static const std::vector<Tune> tunes = {
        {"synth:tune-saloon", synth::SaloonTune},
        {"synth:tune-oompah", synth::OompahTune},
        {"synth:tune-shanty", synth::ShantyTune},
        {"synth:tune-swing", synth::SwingTune},
    };
    return tunes;
}

const Tune* FindTune(std::string_view name) {
    for (const Tune& t : Tunes())
        if (name == t.name) return &t;
    return nullptr;
}

} // namespace

const std::vector<std::string>& Music::TuneNames() {
    // Derived from the table, so a new tune needs only a row there.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Tune& t : Tunes()) out.emplace_back(t.name);
        return out;
    }();
    return names;
}

bool Music::IsTune(std::string_view name) { return FindTune(name) != nullptr; }

std::shared_ptr<const AudioClip> Music::Make(std::string_view name) {
    const Tune* t = FindTune(name);
    if (!t) return nullptr;
    const synth::Buffer pcm = synth::RenderLoop(t->score(), PEAK);
    ClipResult made = AudioClip::FromPcm(t->name, pcm, 1, AudioClip::SAMPLE_RATE);
    if (!made) core::Log::Error(made.error);
    return made.clip;
}

} // namespace lurch::engine::audio
