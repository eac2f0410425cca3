#pragma once
// A value over time through keyframes joined by cubic Hermite segments: the easing and pulse
// curves of the screens, and every channel of a clip.
//
// Scene files hold a curve as a preset name ("easeOutBack"), as a list of keys
// [[time, value, inTangent, outTangent], ...] (a key written [time, value] gets a tangent
// that runs smoothly through its neighbours; "inf" makes a step), or as
// {"keys": [...], "preWrap": "clamp", "postWrap": "loop"}.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/Keyframe.h"
#include "engine/animation/WrapMode.h"
#include "engine/core/Codec.h"

namespace lurch::engine::animation {

class Curve {
public:
    Curve() = default;
    // Keys must be in strictly increasing time; see Validate.
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Constant(float value);
    static Curve Linear(float time0, float value0, float time1, float value1);
    // Flat at both ends (smoothstep).
    static Curve EaseInOut(float time0, float value0, float time1, float value1);
    // Through the points with tangents from their neighbours; `flatEnds` levels the first and
    // last keys instead of pointing them at their neighbour.
    static Curve Smooth(const std::vector<std::pair<float, float>>& points, bool flatEnds);
    // The named shapes over time 0..1: linear, easeIn, easeOut, easeInOut, easeOutBack (rises
    // past 1 and settles), bump (1 → 1.25 → 1, a scale pulse), pulse (0 → 1 → 0). False when
    // the name is unknown.
    static bool Preset(std::string_view name, Curve& out);
    static const std::vector<std::string>& PresetNames();

    // Empty when the keys are usable, else what is wrong with which key.
    static std::string Validate(const std::vector<Keyframe>& keys);
    // The tangent a key gets from its neighbours (one-sided at the ends).
    static float NeighbourSlope(const std::vector<Keyframe>& keys, size_t index);

    float Evaluate(float time) const;
    // Area under the curve from t0 to t1 (negative when t1 < t0). Before the first and after
    // the last key the end values are held, whatever the wrap modes.
    double Integrate(double t0, double t1) const;

    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
    // Appends a key after the last one; false (and nothing added) when it is not later.
    bool AddKey(const Keyframe& key);

    WrapMode preWrap = WrapMode::Once;
    WrapMode postWrap = WrapMode::Once;

    // Scene-file form (see the top of this file); false with `error` on bad data.
    static bool FromValue(const core::Value& value, Curve& out, std::string& error);
    core::Value ToValue() const;

    bool operator==(const Curve& other) const;

private:
    float WrapTime(float time) const;
    double IntegrateFromStart(double time) const; // `time` inside the keys
    void RebuildAreas();

    std::vector<Keyframe> keys;
    std::vector<double> areas; // area from the first key to each key
};

} // namespace lurch::engine::animation

namespace lurch::engine::core {

template <> struct Codec<animation::Curve> {
    static std::string Name() { return "curve"; }
    static bool Read(animation::Curve& out, const Value& v, ReadContext& c) {
        std::string error;
        if (animation::Curve::FromValue(v, out, error)) return true;
        return c.Fail(error);
    }
    static Value Write(const animation::Curve& in, WriteContext&) { return in.ToValue(); }
};

} // namespace lurch::engine::core
