#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/audio/SequencerVoices.h"
#include "engine/core/Log.h"

namespace lurch::engine::audio::synth {

namespace {

// Adds `part` times `level` into the loop from sample `at` on, going round the end.
void AddRound(Buffer& loop, const Buffer& part, long at, float level) {
    const long n = long(loop.size());
    if (n == 0) return;
    long i = ((at % n) + n) % n;
    for (float x : part) {
        loop[size_t(i)] += level * x;
        if (++i == n) i = 0;
    }
}

// Repeats a little later and quieter, each repeat `delay` samples after the one before.
void EchoRound(Buffer& loop, float level, long delay) {
    if (level <= 0 || delay <= 0) return;
    const Buffer dry = loop;
    float gain = level;
    for (int tap = 1; tap <= 3; ++tap, gain *= level) AddRound(loop, dry, delay * tap, gain);
}

// Takes out the offset the sweeps and uneven waves leave (a one-pole high-pass at 20 Hz), as
// heard going round: a first pass round the loop settles the filter, the second is kept.
void RemoveOffsetRound(Buffer& loop) {
    if (loop.empty()) return;
    const float a = std::exp(-TWO_PI * 20.0f / RATE);
    float previousIn = loop.back(), out = 0;
    for (float x : loop) {
        out = a * (out + x - previousIn);
        previousIn = x;
    }
    for (float& x : loop) {
        out = a * (out + x - previousIn);
        previousIn = x;
        x = out;
    }
}

} // namespace

float Score::TimeOf(float step) const {
    const float whole = std::floor(step);
    const bool late = stepsPerBeat > 1 && (int(whole) % stepsPerBeat) % 2 == 1;
    // A fractional step glides between its whole step's swung time and the next one's.
    const float from = whole + (late ? swing : 0.0f);
    const bool nextLate = stepsPerBeat > 1 && (int(whole + 1) % stepsPerBeat) % 2 == 1;
    const float to = whole + 1 + (nextLate ? swing : 0.0f);
    return (from + (to - from) * (step - whole)) * StepSeconds();
}

Buffer RenderLoop(const Score& score, float peak) {
    const int length = score.LoopSamples();
    Buffer mix(size_t(std::max(length, 1)), 0.0f);
    const float loopSeconds = float(mix.size()) / RATE;
    // The drift of every voice: two slow sines that go a whole number of times round the loop.
    auto drift = [&](float t) {
        const float k = TWO_PI * t / loopSeconds;
        return score.wobble * (0.7f * std::sin(2 * k) + 0.3f * std::sin(5 * k + 1.0f));
    };
    Buffer echoed; // a track with an echo is gathered here first
    for (size_t ti = 0; ti < score.tracks.size(); ++ti) {
        const Track& t = score.tracks[ti];
        const bool echo = t.echo > 0;
        if (echo) echoed.assign(mix.size(), 0.0f);
        Buffer& track = echo ? echoed : mix;
        const float level = echo ? 1.0f : t.level;
        // Each track draws from its own generator, so changing one track leaves the others be.
        Noise noise(score.seed * 2654435761u + uint32_t(ti) * 40503u + 1u);
        const Voice* voice = std::get_if<Voice>(&t.instrument);
        const VoiceTables tables = voice ? VoiceTables(*voice) : VoiceTables();
        std::vector<Buffer> hits;
        if (const Drum* drum = std::get_if<Drum>(&t.instrument))
            for (uint32_t take = 0; take < 2; ++take) hits.push_back(DrumHit(*drum, score.seed + 97u * take + uint32_t(ti)));
        for (size_t ni = 0; ni < t.notes.size(); ++ni) {
            const Note& note = t.notes[ni];
            const float start = score.TimeOf(note.step) + score.looseness * noise.Next();
            const float velocity = std::clamp(note.velocity * (1.0f + 0.08f * noise.Next()), 0.0f, 1.0f);
            if (voice) {
                const float held = score.TimeOf(note.step + note.length) - score.TimeOf(note.step);
                const float hz = 440.0f * std::pow(2.0f, (note.pitch - 69.0f) / 12.0f);
                const Buffer sound =
                    RenderVoiceNote(tables, *voice, hz, held, [&](float local) { return drift(start + local); });
                AddRound(track, sound, SampleAt(start), level * velocity);
            } else {
                AddRound(track, hits[ni % hits.size()], SampleAt(start), level * velocity);
            }
        }
        if (echo) {
            EchoRound(track, t.echo, SampleAt(t.echoSteps * score.StepSeconds()));
            AddRound(mix, track, 0, t.level);
        }
    }
    RemoveOffsetRound(mix);
    // A little glue: the loudest moments are rounded off rather than left to stick out.
    Normalize(mix, 1.0f);
    // tanh by its Padé form, close enough over the [-1.4, 1.4] it is used on and far cheaper.
    auto soft = [](float u) { return u * (27 + u * u) / (27 + 9 * u * u); };
    const float drive = 1.4f, norm = 1.0f / soft(drive);
    for (float& x : mix) x = soft(drive * x) * norm;
    Normalize(mix, peak);
    return mix;
}

float PitchOf(std::string_view name) {
    static constexpr int SEMITONE[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (name.size() < 2) return -1;
    const char letter = char(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') return -1;
    int pitch = SEMITONE[letter - 'a'];
    size_t i = 1;
    if (name[i] == '#') ++pitch, ++i;
    else if (name[i] == 'b' && i + 1 < name.size()) --pitch, ++i;
    if (i >= name.size()) return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    return float(12 * (octave + 1) + pitch);
}

std::vector<Note> Line(std::string_view text, float unit, float start, float velocity) {
    std::vector<Note> notes;
    float at = start;
    bool holding = false; // the last token was a note or its hold
    size_t i = 0;
    // Bar lines separate tokens as spaces do.
    auto separator = [](char c) { return c == '|' || std::isspace(static_cast<unsigned char>(c)); };
    while (i < text.size()) {
        if (separator(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !separator(text[end])) ++end;
        std::string_view token = text.substr(i, end - i);
        i = end;
        if (token == "~") {
            if (holding) notes.back().length += unit;
            at += unit;
            continue;
        }
        holding = false;
        if (token != "-") {
            const bool accent = token.back() == '!';
            if (accent) token.remove_suffix(1);
            const float pitch = PitchOf(token);
            if (pitch >= 0) {
                notes.push_back({at, unit, pitch, accent ? 1.0f : velocity});
                holding = true;
            } else {
                core::Log::Error("tune line \"" + std::string(text) + "\": \"" + std::string(token) +
                                 "\" is not a note, a rest (-) or a hold (~)");
            }
        }
        at += unit;
    }
    return notes;
}

} // namespace lurch::engine::audio::synth
