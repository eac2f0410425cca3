/*
 * Builds each instrument as a plain set of numbers for the sequencer, with no shared state. Each
 * function starts from a default Voice and sets only what its instrument needs, so the defaults in
 * Voice reach the rest. In each voice both level lists start at 1, and `mellow` is nowhere louder
 * than `bright` at the same place.
 */
#include "engine/audio/MusicVoices.h"

namespace lurch::engine::audio::synth::voices {

Voice Tuba() {
    Voice v;
    v.bright = {1, 0.8f, 0.55f, 0.4f, 0.28f, 0.18f, 0.12f, 0.08f};
    v.mellow = {1, 0.5f, 0.22f, 0.1f, 0.05f};
    v.attack = 0.025f, v.decay = 0.25f, v.sustain = 0.6f, v.release = 0.07f, v.mellowing = 0.1f;
    v.scoop = 25, v.scoopTime = 0.05f, v.fall = 30;
    return v;
}

Voice Accordion() {
    Voice v;
    v.bright = {1, 0.75f, 0.6f, 0.45f, 0.4f, 0.3f, 0.25f, 0.2f, 0.15f, 0.12f, 0.1f, 0.08f};
    v.mellow = {1, 0.7f, 0.5f, 0.35f, 0.3f, 0.2f, 0.15f, 0.1f, 0.06f, 0.04f};
    v.attack = 0.03f, v.decay = 0.5f, v.sustain = 0.85f, v.release = 0.06f, v.mellowing = 0.3f;
    v.detune = 14;
    v.tremolo = 0.06f, v.tremoloRate = 5;
    return v;
}

Voice Clarinet() {
    Voice v;
    // The first, third and fifth entries tower over their neighbours (1, 0.6, 0.35 against 0.05,
    // 0.04): strong odd harmonics give a clarinet its hollow sound.
    v.bright = {1, 0.05f, 0.6f, 0.04f, 0.35f, 0.03f, 0.2f, 0.02f, 0.12f, 0.01f, 0.06f};
    v.mellow = {1, 0.03f, 0.4f, 0.02f, 0.18f, 0.01f, 0.08f};
    v.attack = 0.03f, v.decay = 0.4f, v.sustain = 0.8f, v.release = 0.06f, v.mellowing = 0.2f;
    v.scoop = 35, v.scoopTime = 0.045f, v.fall = 45;
    v.vibrato = 14, v.vibratoRate = 5.5f, v.vibratoDelay = 0.15f;
    return v;
}

Voice Whistle() {
    Voice v;
    v.bright = {1, 0.05f, 0.03f};
    v.mellow = {1, 0.02f};
    v.attack = 0.03f, v.decay = 0.3f, v.sustain = 0.85f, v.release = 0.05f, v.mellowing = 0.1f;
    // The widest scoop, fall and vibrato of the band; the clarinet has 35, 45 and 14.
    v.scoop = 70, v.scoopTime = 0.06f, v.fall = 80;
    v.vibrato = 28, v.vibratoRate = 6, v.vibratoDelay = 0.12f;
    return v;
}

Voice BarPiano() {
    Voice v;
    v.bright = {1, 0.6f, 0.42f, 0.3f, 0.2f, 0.15f, 0.1f, 0.08f, 0.05f, 0.03f};
    v.mellow = {1, 0.3f, 0.1f, 0.05f};
    // With sustain 0, a held note still dies away, as a struck string does.
    v.attack = 0.003f, v.decay = 0.5f, v.sustain = 0, v.release = 0.12f, v.mellowing = 0.25f;
    v.detune = 16;
    return v;
}

Voice UprightBass() {
    Voice v;
    v.bright = {1, 0.6f, 0.35f, 0.2f, 0.12f, 0.06f};
    v.mellow = {1, 0.25f, 0.08f};
    v.attack = 0.004f, v.decay = 0.35f, v.sustain = 0.2f, v.release = 0.06f, v.mellowing = 0.08f;
    return v;
}

Voice Organ() {
    Voice v;
    // The zero in seventh place keeps 0.3 in the eighth; dropping it would shift the level down a
    // place.
    v.bright = {1, 0.8f, 0.5f, 0.6f, 0.25f, 0.4f, 0, 0.3f};
    v.mellow = {1, 0.7f, 0.4f, 0.5f, 0.2f, 0.3f, 0, 0.2f};
    v.attack = 0.006f, v.decay = 0.1f, v.sustain = 0.8f, v.release = 0.03f, v.mellowing = 0.05f;
    v.detune = 5;
    v.tremolo = 0.15f, v.tremoloRate = 6.5f;
    return v;
}

Voice Vibraphone() {
    Voice v;
    // Position matters here too: the zeros put the overtones fourth and tenth.
    v.bright = {1, 0, 0, 0.35f, 0, 0, 0, 0, 0, 0.08f};
    v.mellow = {1, 0, 0, 0.06f};
    v.attack = 0.002f, v.decay = 0.8f, v.sustain = 0, v.release = 0.25f, v.mellowing = 0.12f;
    v.tremolo = 0.25f, v.tremoloRate = 5.5f;
    return v;
}

} // namespace lurch::engine::audio::synth::voices
