// lurchway-sounds: writes the sounds made in code as WAV files to listen to, and prints what a
// player would first check: length, peak and loudness, clipped samples, the step at a loop's
// seam next to the music around it, and what making each one cost.
//
//   lurchway-sounds DIR            every tune
//   lurchway-sounds DIR NAME...    the named tunes or cues ("synth:tune-oompah", "synth:bell")
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Music.h"
#include "engine/audio/WavFile.h"

namespace {

using lurch::engine::audio::AudioClip;

double Db(double level) { return level > 0 ? 20 * std::log10(level) : -999; }

void Report(const AudioClip& clip, double madeMs, double cpuMs) {
    const std::vector<float>& s = clip.Samples();
    double energy = 0;
    float peak = 0;
    size_t clipped = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        energy += double(s[i]) * s[i];
        peak = std::max(peak, std::abs(s[i]));
        if (std::abs(s[i]) >= 0.999f) ++clipped;
    }
    const double rms = s.empty() ? 0 : std::sqrt(energy / double(s.size()));
    // How sharply a loop bends at its seam next to the sharpest bend within 10 ms of it: a click
    // stands far above 1, a seamless loop at or under it.
    auto bend = [&](size_t i) {
        const size_t n = s.size();
        return std::abs(s[(i + 1) % n] - 2 * s[i] + s[(i + n - 1) % n]);
    };
    float around = 1e-6f, seam = 0;
    if (s.size() > 1000) {
        for (size_t k = 2; k <= 480; ++k) around = std::max({around, bend(k), bend(s.size() - k)});
        seam = std::max(bend(0), bend(s.size() - 1)) / around;
    }
    std::printf("%-22s %6.2f s  peak %.3f (%5.1f dBFS)  rms %.3f (%5.1f dBFS)  clipped %zu  seam %.2f  "
                "made in %.0f ms (%.0f ms of CPU)  %.1f MB\n",
                clip.Name().c_str(), clip.LengthSeconds(), peak, Db(peak), rms, Db(rms), clipped, seam, madeMs, cpuMs,
                double(s.size() * sizeof(float)) / (1024.0 * 1024.0));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lurchway-sounds DIR [NAME...]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    std::vector<std::string> names(argv + 2, argv + argc);
    if (names.empty()) names = lurch::engine::audio::Music::TuneNames();
    int failures = 0;
    for (const std::string& name : names) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const lurch::engine::audio::AudioClipRef clips = lurch::engine::audio::AudioClips::Find(name);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        if (!clips) {
            std::fprintf(stderr, "%s: no such tune or cue\n", name.c_str());
            ++failures;
            continue;
        }
        for (const auto& take : clips.Takes()) {
            std::string file = take->Name();
            std::replace(file.begin(), file.end(), ':', '_');
            std::replace(file.begin(), file.end(), '#', '_');
            const std::string path = (dir / (file + ".wav")).string();
            if (const std::string problem = lurch::engine::audio::WriteWav(path, *take); !problem.empty()) {
                std::fprintf(stderr, "%s\n", problem.c_str());
                ++failures;
                continue;
            }
            Report(*take, ms, cpuMs);
        }
    }
    return failures ? 1 : 0;
}
