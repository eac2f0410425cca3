/*
 * Gathers wave functions into channels and samples them into the curves of an AnimationClip. The
 * methods that take a wave go through Add, which keeps one channel per bone, kind and axis and
 * stacks further waves on it; Sample sums them, and Build files each finished curve by its kind.
 * Times are normalised on the way in and seconds in the clip. Build changes nothing in the
 * builder, so more can be added afterwards and another clip built.
 */
#include "engine/animation/ClipBuilder.h"

#include <algorithm>

namespace lurch::engine::animation {

namespace {
enum Kind { ROTATION = 0, OFFSET = 1, ROOT_VELOCITY = 2, YAW_RATE = 3, PARAMETER = 4 };
// Half the width, in normalised time, of the interval over which Sample measures a slope.
constexpr float SLOPE_STEP = 1e-3f;
} // namespace

// The lower limits keep the divisions by length and by sample count in Sample away from zero.
ClipBuilder::ClipBuilder(std::string clipName, float clipLength, bool loops, int sampleCount)
    : name(std::move(clipName)), length(std::max(clipLength, 1e-3f)), loop(loops), samples(std::max(sampleCount, 2)) {}

ClipBuilder& ClipBuilder::Add(std::string_view bone, int kind, int axis, Wave wave) {
    for (Channel& c : channels)
        if (c.bone == bone && c.kind == kind && c.axis == axis) {
            c.waves.push_back(std::move(wave));
            return *this;
        }
    channels.push_back({std::string(bone), kind, axis, {std::move(wave)}});
    return *this;
}

ClipBuilder& ClipBuilder::Rotate(std::string_view bone, Axis axis, Wave degrees) {
    return Add(bone, ROTATION, int(axis), std::move(degrees));
}
ClipBuilder& ClipBuilder::Spin(std::string_view bone, Axis axis, float turns) {
    // A wave of zero adds nothing to the rotation but makes sure the channel exists for the loop
    // below to find. Turns accumulate: two calls with 1 give a winding of 720 degrees.
    Add(bone, ROTATION, int(axis), [](float) { return 0.0f; });
    for (Channel& c : channels)
        if (c.bone == bone && c.kind == ROTATION && c.axis == int(axis)) c.winding += 360 * turns;
    return *this;
}
ClipBuilder& ClipBuilder::Offset(std::string_view bone, Axis axis, Wave metres) {
    return Add(bone, OFFSET, int(axis), std::move(metres));
}
ClipBuilder& ClipBuilder::RootVelocity(Axis axis, Wave speed) { return Add("", ROOT_VELOCITY, int(axis), std::move(speed)); }
ClipBuilder& ClipBuilder::RootYawRate(Wave degreesPerSecond) { return Add("", YAW_RATE, 0, std::move(degreesPerSecond)); }
// The parameter's name travels in the channel's bone field, and Build reads it back from there.
ClipBuilder& ClipBuilder::Parameter(std::string parameter, Wave value) { return Add(parameter, PARAMETER, 0, std::move(value)); }

ClipBuilder& ClipBuilder::Event(float normalisedTime, std::string function, EventArgument argument) {
    // Uses the clamped length: 0.5 in a clip of 1.2 seconds becomes 0.6.
    events.push_back({normalisedTime * length, std::move(function), std::move(argument)});
    return *this;
}

ClipBuilder::Wave ClipBuilder::Keys(std::vector<std::pair<float, float>> points) {
    const Curve curve = Curve::Smooth(points, true);
    // The curve is captured by value, so the wave stays usable after this call returns.
    return [curve](float p) { return curve.Evaluate(p); };
}

Curve ClipBuilder::Sample(const Channel& channel) const {
    auto f = [&](float p) {
        // Taken before p is wrapped, so whole turns keep growing across the seam. With a winding
        // of 360, the slope at p = 0 compares -0.36 with 0.36 degrees; after wrapping, the lower
        // value would be 359.64 and the slope wildly wrong.
        const float winding = channel.winding * p;
        if (loop) p -= std::floor(p);
        else p = std::clamp(p, 0.0f, 1.0f);
        float sum = winding;
        for (const Wave& w : channel.waves) sum += w(p);
        return sum;
    };
    std::vector<Keyframe> keys;
    // One more key than samples, because both ends get one.
    keys.reserve(size_t(samples) + 1);
    for (int i = 0; i <= samples; ++i) {
        const float p = float(i) / float(samples);
        // A loop's last key repeats its first exactly (plus any whole turns), so the seam
        // cannot jump.
        const float value = loop && i == samples ? keys.front().value + channel.winding : f(p);
        float lo = p - SLOPE_STEP, hi = p + SLOPE_STEP;
        // A clip that does not loop has nothing beyond its ends, so the first and last slopes are
        // measured on one side only: at p = 0 from 0 to 0.001.
        if (!loop) {
            lo = std::max(lo, 0.0f);
            hi = std::min(hi, 1.0f);
        }
        // Multiplying by the length makes this a slope per second, matching the key times.
        const float slope = (loop && i == samples ? keys.front().outTangent
                                                  : (f(hi) - f(lo)) / ((hi - lo) * length));
        keys.push_back({p * length, value, slope, slope});
    }
    return Curve(std::move(keys));
}

std::shared_ptr<const AnimationClip> ClipBuilder::Build() const {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    for (const Channel& c : channels) {
        Curve curve = Sample(c);
        switch (c.kind) {
        case ROTATION:
        case OFFSET: {
            // Rotation and offset channels of the same bone share one track, created by whichever
            // comes first.
            auto it = std::find_if(clip->tracks.begin(), clip->tracks.end(), [&](const BoneTrack& t) { return t.bone == c.bone; });
            if (it == clip->tracks.end()) {
                clip->tracks.push_back({});
                clip->tracks.back().bone = c.bone;
                it = clip->tracks.end() - 1;
            }
            (c.kind == ROTATION ? it->rotation : it->offset)[size_t(c.axis)] = std::move(curve);
            break;
        }
        case ROOT_VELOCITY:
            (c.axis == int(Axis::X) ? clip->rootVelocityX : clip->rootVelocityZ) = std::move(curve);
            break;
        case YAW_RATE: clip->rootYawRate = std::move(curve); break;
        case PARAMETER: clip->parameterCurves.push_back({c.bone, std::move(curve)}); break;
        }
    }
    std::vector<AnimationEvent> sorted = events;
    // Events may be added in any order; those with equal times keep the order they were added in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    clip->events = std::move(sorted);
    return clip;
}

} // namespace lurch::engine::animation
