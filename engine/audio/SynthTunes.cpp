/*
 * Builds four looping scores from short text: chord names, melody lines and drum patterns. Chords
 * turns the names into roots and qualities, and a loop over the bars places bass and chord notes
 * at step positions, while Beat and Line supply the drums and the written-out lines. Everything in
 * a score shares one step grid, so bars times steps per bar must equal s.steps, and the melody and
 * chord text must cover the same bars.
 */
#include "engine/audio/SynthTunes.h"

#include <string>

#include "engine/audio/MusicVoices.h"

namespace lurch::engine::audio::synth {

namespace {

// Pitches here count in semitones, so adding 12 is an octave up.
struct Chord {
    float root = 0; // in the bass's octave
    bool minor = false, seventh = false;
};

// One chord a bar: "F", "Am", "G7", "Bb".
std::vector<Chord> Chords(std::string_view text) {
    // Only spaces separate chords; a bar line would be taken for a chord name. The suffix order is
    // fixed: accidental, then 'm', then '7'. "Am7" is one chord, but "A7m" would leave the 'm' to
    // start another.
    std::vector<Chord> chords;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::string name(1, text[i++]);
        if (i < text.size() && (text[i] == '#' || text[i] == 'b')) name += text[i++];
        Chord c;
        if (i < text.size() && text[i] == 'm') c.minor = true, ++i;
        if (i < text.size() && text[i] == '7') c.seventh = true, ++i;
        // Roots between E2 and D#3: low enough for the bass, high enough to stay round.
        c.root = PitchOf(name + "2");
        // 40 is E2. C2 at 36 moves up to 48, while F2 at 41 stays.
        if (c.root < 40) c.root += 12;
        chords.push_back(c);
    }
    return chords;
}

// The chord's tones voiced close together from `lowest` up.
std::vector<float> Voicing(const Chord& c, float lowest) {
    // Root, minor or major third, and fifth, as semitones above the root.
    std::vector<float> tones = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
    // Ten semitones is the minor seventh, as in a dominant chord.
    if (c.seventh) tones.push_back(c.root + 10);
    for (float& t : tones)
        while (t < lowest) t += 12;
    // Together the two loops fold each tone into the octave from lowest up to, but not including,
    // lowest + 12. A7 with lowest 57 starts as 45, 49, 52, 55 and ends as 57, 61, 64, 67.
    // Successive chords thus stay in one register instead of leaping with their roots.
    for (float& t : tones)
        while (t >= lowest + 12) t -= 12;
    return tones;
}

void AddChord(Track& track, const Chord& c, float step, float length, float velocity, float lowest) {
    for (float pitch : Voicing(c, lowest)) track.notes.push_back({step, length, pitch, velocity});
}

// A drum's part: one character a step ('X' accent, 'x' normal, 'o' soft, '.' nothing), the
// pattern repeated through the loop.
std::vector<Note> Beat(std::string_view pattern, int steps) {
    // The pattern must not be empty, since its size is the divisor below. A character outside the
    // three hits is a rest but still takes up a step. The pattern length should divide the step
    // count, or the last repeat is cut short at the loop's end.
    std::vector<Note> notes;
    for (int s = 0; s < steps; ++s) {
        const char c = pattern[size_t(s) % pattern.size()];
        const float velocity = c == 'X' ? 1.0f : c == 'x' ? 0.7f : c == 'o' ? 0.45f : 0.0f;
        if (velocity > 0) notes.push_back({float(s), 1, 0, velocity});
    }
    return notes;
}

// The notes may be left out, so that a tune can fill the track bar by bar afterwards.
Track Part(Voice voice, float level, std::vector<Note> notes = {}) {
    Track t;
    t.instrument = std::move(voice);
    t.level = level;
    t.notes = std::move(notes);
    return t;
}

Track Drums(Drum drum, float level, std::string_view pattern, int steps) {
    Track t;
    t.instrument = drum;
    t.level = level;
    t.notes = Beat(pattern, steps);
    return t;
}

// The line is read at one step per entry, so a bar of eight steps needs eight entries, with '~'
// and '-' counting too.
Track Melody(Voice voice, float level, std::string_view line, float echo = 0, float echoSteps = 3) {
    Track t = Part(std::move(voice), level, Line(line, 1));
    t.echo = echo;
    t.echoSteps = echoSteps;
    return t;
}

} // namespace

Score SaloonTune() {
    Score s;
    // Eight bars of eight steps make the 64; two steps to a beat give 32 beats, about 15.5 seconds
    // at 124 a minute.
    s.tempo = 124, s.stepsPerBeat = 2, s.steps = 64, s.swing = 0.3f, s.looseness = 0.012f, s.wobble = 8, s.seed = 11;
    const std::vector<Chord> chords = Chords("D G D A7 D G A7 D");
    Track bass = Part(voices::UprightBass(), 0.9f);
    Track piano = Part(voices::BarPiano(), 0.32f);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float at = float(bar) * 8;
        const Chord& c = chords[bar];
        bass.notes.push_back({at, 3.5f, c.root, 0.9f});
        // Five semitones below the root is the fifth, an octave down: D at 50 alternates with A at
        // 45.
        bass.notes.push_back({at + 4, 3.5f, c.root - 5, 0.75f});
        // Steps 2 and 6 are the second and fourth beats, answering the bass on the first and
        // third.
        AddChord(piano, c, at + 2, 1.6f, 0.7f, 57);
        AddChord(piano, c, at + 6, 1.2f, 0.6f, 57);
        // Every second bar gets an extra soft chord on its last step, leading into the next bar.
        if (bar % 2 == 1) AddChord(piano, c, at + 7, 0.8f, 0.45f, 57);
    }
    s.tracks = {std::move(bass), std::move(piano),
                Melody(voices::Whistle(), 0.5f,
                       "f#5 ~ a5 ~ d6 ~ a5 f#5 | g5 ~ b5 ~ d6 ~ b5 ~ | a5 f#5 d5 f#5 a5 ~ ~ - | g5 ~ e5 ~ c#5 e5 g5 ~ |"
                       "f#5 ~ a5 ~ d6 ~ e6 ~ | d6 b5 g5 b5 d6 ~ b5 ~ | a5 ~ g5 e5 c#5 ~ e5 ~ | d5 ~ ~ - - - a4 ~",
                       0.22f, 3),
                Drums(Drum::Kick, 0.6f, "x...o...", s.steps), Drums(Drum::Snare, 0.28f, "..x...x.", s.steps),
                Drums(Drum::Shaker, 0.6f, "xoxoxoxo", s.steps),
                Drums(Drum::Block, 0.18f, "...............o", s.steps)};
    return s;
}

Score OompahTune() {
    Score s;
    s.tempo = 132, s.stepsPerBeat = 2, s.steps = 64, s.swing = 0.12f, s.looseness = 0.01f, s.wobble = 6, s.seed = 23;
    // Sixteen bars of two beats each.
    const std::vector<Chord> chords = Chords("F F C7 C7 C7 C7 F F F F Bb Bb F C7 F F");
    Track tuba = Part(voices::Tuba(), 0.95f);
    Track squeeze = Part(voices::Accordion(), 0.3f);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        // A bar is four steps here, so the sixteen chords fill the 64 steps.
        const float at = float(bar) * 4;
        const Chord& c = chords[bar];
        tuba.notes.push_back({at, 1.5f, c.root, 0.9f});
        tuba.notes.push_back({at + 2, 1.5f, c.root - 5, 0.75f});
        // The accordion plays on the odd steps, between the tuba's notes on 0 and 2.
        AddChord(squeeze, c, at + 1, 0.7f, 0.65f, 58);
        AddChord(squeeze, c, at + 3, 0.7f, 0.55f, 58);
    }
    // The open hat's pattern is as long as the whole loop, so it sounds once, on step 63, just
    // before the restart.
    s.tracks = {std::move(tuba), std::move(squeeze),
                Melody(voices::Clarinet(), 0.55f,
                       "c5 a4 c5 f5 | a5 ~ f5 ~ | g5 e5 c5 e5 | g5 ~ bb5 ~ | bb5 a5 g5 e5 | c5 ~ e5 g5 | f5 e5 f5 a5 | f5 ~ - - |"
                       "c6 ~ a5 f5 | c6 ~ a5 ~ | d6 c6 bb5 a5 | bb5 ~ d5 f5 | a5 g5 f5 a5 | g5 ~ e5 c5 | f5 a5 g5 e5 | f5 ~ - -",
                       0.15f, 2),
                Drums(Drum::Kick, 0.7f, "X.x.", s.steps), Drums(Drum::Snare, 0.22f, ".o.x", s.steps),
                Drums(Drum::Hat, 0.8f, "xoxo", s.steps), Drums(Drum::OpenHat, 0.15f, std::string(63, '.') + "x", s.steps)};
    return s;
}

Score ShantyTune() {
    Score s;
    // Six eighths a bar, counted in two beats of three.
    s.tempo = 96, s.stepsPerBeat = 3, s.steps = 48, s.swing = 0.08f, s.looseness = 0.012f, s.wobble = 10, s.seed = 37;
    const std::vector<Chord> chords = Chords("G G C D G C D G");
    Track bass = Part(voices::UprightBass(), 0.9f);
    Track squeeze = Part(voices::Accordion(), 0.26f);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        // Six steps a bar over eight bars gives 48. The bass takes steps 0 and 3, the two beats.
        const float at = float(bar) * 6;
        const Chord& c = chords[bar];
        bass.notes.push_back({at, 2.5f, c.root, 0.9f});
        bass.notes.push_back({at + 3, 2.5f, c.root - 5, 0.75f});
        // The chords fill the two steps after each bass note, the second of each pair a little
        // louder so that it leans towards the next beat.
        AddChord(squeeze, c, at + 1, 0.8f, 0.5f, 55);
        AddChord(squeeze, c, at + 2, 0.8f, 0.6f, 55);
        AddChord(squeeze, c, at + 4, 0.8f, 0.45f, 55);
        AddChord(squeeze, c, at + 5, 0.8f, 0.55f, 55);
    }
    s.tracks = {std::move(bass), std::move(squeeze),
                Melody(voices::Accordion(), 0.5f,
                       "g4 ~ b4 d5 ~ b4 | g5 ~ f#5 e5 d5 b4 | c5 ~ e5 g5 ~ e5 | d5 ~ ~ f#5 e5 d5 |"
                       "b4 ~ d5 g5 ~ a5 | b5 ~ a5 g5 e5 c5 | d5 ~ f#5 a5 g5 f#5 | g5 ~ ~ d5 b4 a4"),
                Drums(Drum::Kick, 0.65f, "X..x..", s.steps), Drums(Drum::Tambourine, 0.5f, "..o..x", s.steps),
                Drums(Drum::Shaker, 0.5f, "xooxoo", s.steps)};
    return s;
}

Score SwingTune() {
    Score s;
    s.tempo = 152, s.stepsPerBeat = 2, s.steps = 64, s.swing = 0.3f, s.looseness = 0.01f, s.wobble = 7, s.seed = 41;
    // These chords feed only the organ. The bass line below is written out by hand, so a change of
    // harmony has to be made in both.
    const std::vector<Chord> chords = Chords("C Am Dm G7 C Am Dm G7");
    Track organ = Part(voices::Organ(), 0.22f);
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (int beat = 0; beat < 4; ++beat) AddChord(organ, chords[bar], float(bar) * 8 + float(beat) * 2 + 1, 0.6f, 0.6f, 60);
    // Each bass entry lasts two steps, one beat, so four entries fill a bar and 32 fill the loop.
    Track bass = Part(voices::UprightBass(), 0.95f,
                      Line("c3 e3 g3 a3 | a2 b2 c3 e3 | d3 f3 a3 f3 | g2 b2 d3 f3 | c3 e3 g3 e3 | a2 c3 e3 a2 | d3 e3 f3 f#3 | g3 f3 d3 b2", 2,
                           0, 0.85f));
    // The clap's pattern spans two bars and hits step 14, the last beat of every second bar.
    s.tracks = {std::move(bass), std::move(organ),
                Melody(voices::Vibraphone(), 0.5f,
                       "e5 g5 ~ e5 c6 ~ g5 ~ | a5 ~ e5 ~ c5 e5 a5 ~ | f5 a5 ~ f5 d5 ~ f5 ~ | g5 ~ b4 d5 f5 ~ e5 d5 |"
                       "e5 g5 ~ e5 c6 ~ d6 ~ | e6 ~ c6 a5 ~ - c6 ~ | d6 c6 a5 f5 d5 f5 a5 ~ | g5 f5 d5 b4 c5 ~ - -",
                       0.2f, 3),
                Drums(Drum::Kick, 0.6f, "x...x...", s.steps), Drums(Drum::Snare, 0.3f, "..x...x.", s.steps),
                Drums(Drum::Hat, 0.8f, "x.xox.xo", s.steps), Drums(Drum::Clap, 0.12f, std::string(14, '.') + "x.", s.steps)};
    return s;
}

} // namespace lurch::engine::audio::synth
