/*
 * Writes a clip as a 16-bit PCM WAV file, returning an empty string on success and a message on
 * failure. Put16 and Put32 emit the low byte first, whatever the machine's byte order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace lurch::engine::audio {

namespace {
void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {char(v & 0xff), char(v >> 8)};
    out.write(bytes, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}
} // namespace

std::string WriteWav(const std::string& path, const AudioClip& clip) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return path + ": cannot be opened for writing";
    const uint16_t channels = uint16_t(clip.Channels());
    const uint32_t rate = AudioClip::SAMPLE_RATE;
    const uint32_t dataBytes = uint32_t(clip.Samples().size() * 2);
    out.write("RIFF", 4);
    // The size excludes the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // integer PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, uint16_t(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // Clamping first keeps loud samples from wrapping round; -1 becomes -32767.
    for (float x : clip.Samples()) Put16(out, uint16_t(int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f))));
    // Flushing brings out buffered write errors before the check.
    out.flush();
    if (!out) return path + ": writing failed";
    return {};
}

} // namespace lurch::engine::audio
