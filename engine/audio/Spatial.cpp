/*
 * Works out a source's gain and side from its distance and direction, and turns a pan into a level
 * for each ear. Place takes its gain from Attenuation, then eases both gain and pan towards flat
 * by the blend. Settings that are not finite are replaced before use.
 */
#include "engine/audio/Spatial.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::audio {

namespace {
constexpr float NEAREST = 0.01f;
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
} // namespace

const char* AudioRolloffName(AudioRolloff rolloff) { return rolloff == AudioRolloff::Linear ? "linear" : "inverse"; }

// With distances 1 and 50, a source at 4 gets 0.25 by inverse and one at 25.5 gets 0.5 by linear.
// Past 50, inverse holds 0.02.
float Spatial::Attenuation(const SpatialSettings& s, float distance) {
    const float nearest = std::max(Finite(s.minDistance, 1), NEAREST);
    const float farthest = std::max(Finite(s.maxDistance, nearest), nearest);
    const float d = std::max(Finite(distance, farthest), 0.0f);
    if (d <= nearest) return 1;
    if (s.rolloff == AudioRolloff::Linear)
        return farthest > nearest ? std::clamp(1 - (d - nearest) / (farthest - nearest), 0.0f, 1.0f) : 0.0f;
    return nearest / std::min(d, farthest);
}

Placement Spatial::Place(const SpatialSettings& s, const core::Vec3& source, const core::Vec3& listener,
                         const core::Vec3& listenerRight) {
    const float blend = std::clamp(Finite(s.blend, 0), 0.0f, 1.0f);
    if (blend == 0) return {};
    const core::Vec3 offset = source - listener;
    const float distance = glm::length(offset);
    float pan = 0;
    const float rightLength = glm::length(listenerRight);
    // A source on top of the listener or a right vector of no length has no direction, so the pan
    // stays in the middle instead of dividing by zero.
    if (distance > 1e-4f && rightLength > 1e-6f && std::isfinite(distance)) {
        pan = glm::dot(offset / distance, listenerRight / rightLength);
        pan *= std::min(1.0f, distance / std::max(Finite(s.minDistance, 1), NEAREST));
    }
    const float gain = Attenuation(s, distance);
    return {1 + (gain - 1) * blend, std::clamp(pan * blend, -1.0f, 1.0f)};
}

ChannelGains Spatial::PanGains(float pan) {
    const float p = std::clamp(Finite(pan, 0), -1.0f, 1.0f);
    // Pan 1 gives left 0.3 and right 1; pan -0.5 gives left 1 and right 0.65.
    return {1 - PAN_DEPTH * std::max(p, 0.0f), 1 - PAN_DEPTH * std::max(-p, 0.0f)};
}

} // namespace lurch::engine::audio

namespace lurch::engine::core {

// The accepted words must match those AudioRolloffName writes. On any other value `out` is left as
// it was.
bool Codec<audio::AudioRolloff>::Read(audio::AudioRolloff& out, const Value& v, ReadContext& c) {
    if (v.IsString() && v.AsString() == "inverse") return out = audio::AudioRolloff::Inverse, true;
    if (v.IsString() && v.AsString() == "linear") return out = audio::AudioRolloff::Linear, true;
    return c.Fail("audio rolloff must be \"inverse\" or \"linear\", not " + v.Describe());
}

} // namespace lurch::engine::core
