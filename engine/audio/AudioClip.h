#pragma once
// Sampled sound, always held at the mixer's rate (48 kHz) as float samples, mono or stereo
// interleaved. Clips are immutable and shared: the mixer keeps one alive while it plays.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace lurch::engine::audio {

class AudioClip;

struct [[nodiscard]] ClipResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error; // names the clip and what is wrong with the data
    explicit operator bool() const { return bool(clip); }
};

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 48000;

    // Interleaved PCM with 1 or 2 channels at any positive rate; other rates are converted
    // (linear interpolation, fine for the short cues the game plays). Refuses empty data, a
    // sample count that does not fill whole frames and samples that are not finite numbers.
    static ClipResult FromPcm(std::string name, std::span<const float> interleaved, int channels, int sampleRate);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frames() const { return int(samples.size()) / channels; }
    float LengthSeconds() const { return float(Frames()) / SAMPLE_RATE; }
    const std::vector<float>& Samples() const { return samples; }

private:
    AudioClip(std::string clipName, int channelCount, std::vector<float> data)
        : name(std::move(clipName)), channels(channelCount), samples(std::move(data)) {}

    std::string name;
    int channels;
    std::vector<float> samples;
};

} // namespace lurch::engine::audio
