#pragma once
// A small step sequencer for the tunes made in code: a score of tracks on a grid of steps,
// each track a pitched voice (wavetable oscillators with an envelope and a player's small pitch
// wanderings) or a drum, rendered into one mono loop at the mixer's rate.
//
// Everything is mixed round the loop: a note that rings past the end goes on at the start, the
// echo and the slow pitch drift repeat with the loop, so the end runs into the start exactly as
// the middle runs on, and the loop has no seam to click at.
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/audio/SynthTools.h"

namespace lurch::engine::audio::synth {

struct Note {
    float step = 0;     // where it starts, in steps from the loop's start
    float length = 1;   // in steps
    float pitch = 60;   // MIDI note number: 60 middle C, 69 the 440 Hz A
    float velocity = 1; // 0..1
};

// A pitched instrument. Its sound is a blend of two spectra: `bright` at the attack, turning into
// `mellow` over `mellowing` seconds, as a struck or blown note settles.
struct Voice {
    std::vector<float> bright, mellow; // levels of the harmonics, the fundamental first
    float attack = 0.01f;              // s
    float decay = 0.3f;                // s, time constant of the fall to `sustain`
    float sustain = 0.7f;              // level held while the note lasts; 0 for plucked sounds
    float release = 0.08f;             // s after the note's end
    float mellowing = 0.15f;           // s
    float detune = 0;                  // cents of a second oscillator beside the first; 0 none
    float scoop = 0;                   // cents under the pitch a note starts at, gliding up...
    float scoopTime = 0.04f;           // ...over this long
    float fall = 0;                    // cents the pitch sags by over the release: a slurred ending
    float vibrato = 0, vibratoRate = 5, vibratoDelay = 0.25f; // cents, Hz, s before it starts
    float tremolo = 0, tremoloRate = 6;                       // depth 0..1, Hz
};

enum class Drum { Kick, Snare, Hat, OpenHat, Shaker, Block, Tambourine, Clap };

struct Track {
    std::variant<Voice, Drum> instrument;
    float level = 1;
    std::vector<Note> notes; // a drum ignores the pitch
    float echo = 0;          // level of each repeat of a circular echo (0 none)
    float echoSteps = 3;     // the echo's delay
};

struct Score {
    float tempo = 120;   // beats a minute
    int stepsPerBeat = 2;
    int steps = 64;      // the loop's length
    float swing = 0;     // the part of a step each odd step of a beat comes late; 1/3 a triplet swing
    float looseness = 0; // s: notes come up to this much early or late, as a merry player's do
    float wobble = 0;    // cents of a slow pitch drift of every voice, repeating with the loop
    uint32_t seed = 1;   // of the looseness and the velocity's small variations
    std::vector<Track> tracks;

    float StepSeconds() const { return 60.0f / (tempo * float(stepsPerBeat)); }
    int LoopSamples() const { return SampleAt(StepSeconds() * float(steps)); }
    // When a (possibly fractional) step sounds, with the swing, before any looseness.
    float TimeOf(float step) const;
};

// The score as one loop of LoopSamples(), its largest magnitude brought to `peak`.
Buffer RenderLoop(const Score& score, float peak);

// Notes written as text, one token every `unit` steps from `start`: a note name with its octave
// ("c5", "f#4", "bb3"; c4 is middle C), "-" a rest, "~" holds the note before one unit longer;
// a "!" after a note accents it (full velocity, others `velocity`); "|" bar lines are skipped.
// An unknown token is logged and counts as a rest.
std::vector<Note> Line(std::string_view text, float unit, float start = 0, float velocity = 0.8f);

// The pitch of a note name ("c4" 60), or a negative number when it is not one.
float PitchOf(std::string_view name);

} // namespace lurch::engine::audio::synth
