#pragma once
// Where a sound comes from, as the mix hears it: how loud a source is at a distance and how far
// to one side it sits, from the listener's position and its right-hand direction. Placed
// sources blend between flat (heard the same everywhere) and fully placed.
#include <string>

#include "engine/core/Codec.h"
#include "engine/core/Math.h"

namespace lurch::engine::audio {

// How loudness falls off beyond `minDistance`. Scene files: "inverse" or "linear".
enum class AudioRolloff {
    Inverse, // minDistance / distance, as sound spreads in the open; held from maxDistance on
    Linear,  // straight down to silence at maxDistance, for sounds that must not carry far
};

const char* AudioRolloffName(AudioRolloff rolloff);

struct SpatialSettings {
    float blend = 0; // 0 flat, 1 fully placed
    float minDistance = 1;
    float maxDistance = 50;
    AudioRolloff rolloff = AudioRolloff::Inverse;
};

// Gain and pan in [-1, 1] (negative: to the listener's left) of one source.
struct Placement {
    float gain = 1;
    float pan = 0;
};

struct ChannelGains {
    float left = 1;
    float right = 1;
};

class Spatial {
public:
    // How much the far ear loses of a source fully to one side.
    static constexpr float PAN_DEPTH = 0.7f;

    // Full within minDistance; the distances are taken as at least 0.01 m and maxDistance as
    // at least minDistance.
    static float Attenuation(const SpatialSettings& settings, float distance);
    // A source within minDistance drifts towards the middle: it surrounds the listener rather
    // than sitting in one ear.
    static Placement Place(const SpatialSettings& settings, const core::Vec3& source, const core::Vec3& listener,
                           const core::Vec3& listenerRight);
    // The near ear keeps the full level, the far one drops by PAN_DEPTH × |pan|.
    static ChannelGains PanGains(float pan);
};

} // namespace lurch::engine::audio

namespace lurch::engine::core {
template <> struct Codec<audio::AudioRolloff> {
    static std::string Name() { return "audio rolloff"; }
    static bool Read(audio::AudioRolloff& out, const Value& v, ReadContext& c);
    static Value Write(audio::AudioRolloff in, WriteContext&) { return audio::AudioRolloffName(in); }
};
} // namespace lurch::engine::core
