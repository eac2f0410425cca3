/*
 * Turns raw PCM into a clip at the mixer's rate, refusing bad input before any conversion. The
 * channel count is checked first because the whole-frame check divides by it. Data already at 48
 * kHz is copied as is; other rates are resampled frame by frame.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace lurch::engine::audio {

ClipResult AudioClip::FromPcm(std::string name, std::span<const float> interleaved, int channels, int sampleRate) {
    const std::string where = "audio clip \"" + name + "\": ";
    if (channels != 1 && channels != 2)
        return {nullptr, where + std::to_string(channels) + " channels (mono or stereo only)"};
    if (sampleRate <= 0) return {nullptr, where + "sample rate " + std::to_string(sampleRate) + " is not positive"};
    if (interleaved.empty()) return {nullptr, where + "no samples"};
    if (interleaved.size() % size_t(channels) != 0)
        return {nullptr, where + std::to_string(interleaved.size()) + " samples do not make whole " +
                             std::to_string(channels) + "-channel frames"};
    for (size_t i = 0; i < interleaved.size(); ++i)
        if (!std::isfinite(interleaved[i])) return {nullptr, where + "sample " + std::to_string(i) + " is not a finite number"};

    std::vector<float> data;
    if (sampleRate == SAMPLE_RATE) {
        data.assign(interleaved.begin(), interleaved.end());
    } else {
        const size_t inFrames = interleaved.size() / size_t(channels);
        const double ratio = double(sampleRate) / SAMPLE_RATE; // input frames per output frame
        // At 24000 Hz the ratio is 0.5, so 4 input frames become 8. The floor of 1 keeps a very
        // short clip at a high rate from rounding to nothing: 1 frame at 192000 Hz gives 0.25.
        const size_t outFrames = std::max<size_t>(1, size_t(std::llround(double(inFrames) / ratio)));
        data.resize(outFrames * size_t(channels));
        for (size_t j = 0; j < outFrames; ++j) {
            const double src = double(j) * ratio;
            const size_t i0 = std::min(size_t(src), inFrames - 1);
            // At the last input frame both indices meet, so the end holds its value: with those 4
            // frames, j = 7 gives src 3.5 and i0 = i1 = 3.
            const size_t i1 = std::min(i0 + 1, inFrames - 1);
            const float frac = float(src - double(i0));
            for (int c = 0; c < channels; ++c) {
                const float a = interleaved[i0 * size_t(channels) + size_t(c)];
                const float b = interleaved[i1 * size_t(channels) + size_t(c)];
                data[j * size_t(channels) + size_t(c)] = a + (b - a) * frac;
            }
        }
    }
    return {std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), channels, std::move(data))), {}};
}

} // namespace lurch::engine::audio
