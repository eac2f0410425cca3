/*
 * Evaluates and integrates a scalar curve through time-ordered keys, and converts it to and from
 * scene-file values. Evaluate folds the time by the wrap modes, finds the two keys around it and
 * blends them with SegmentValue. Integrate ignores wrapping and takes differences of `areas`,
 * running totals that must match `keys`, so code that changes the keys has to rebuild them.
 * Reading checks the keys before deriving tangents, while the constructor leaves strictly
 * increasing times to its caller.
 */
#include "engine/animation/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"

namespace lurch::engine::animation {

using core::Value;

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

// Only the two tangents facing the segment count, so a key can end a step and begin a smooth
// stretch. Both segment functions test this first, because an infinite tangent times a zero weight
// gives NaN.
bool IsStep(const Keyframe& a, const Keyframe& b) { return !std::isfinite(a.outTangent) || !std::isfinite(b.inTangent); }

// Hermite segment from a to b at fraction s.
float SegmentValue(const Keyframe& a, const Keyframe& b, float s) {
    if (IsStep(a, b)) return a.value;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. At s = 0
    // only h00 is nonzero and at s = 1 only h01, so the curve meets both keys.
    const float dt = b.time - a.time;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Area under the segment from a's time to the fraction u of the way to b.
double SegmentArea(const Keyframe& a, const Keyframe& b, double u) {
    const double dt = double(b.time) - double(a.time);
    if (IsStep(a, b)) return dt * u * a.value;
    // These are the integrals of SegmentValue's weights from 0 to u, so the two functions must
    // change together. Over the whole easeIn preset the sum is 1/2 + 2 × (1/4 - 1/3) = 1/3, the
    // area under t².
    const double u2 = u * u, u3 = u2 * u, u4 = u3 * u;
    return dt * (a.value * (u - u3 + u4 / 2) + dt * a.outTangent * (u2 / 2 - 2 * u3 / 3 + u4 / 4) +
                 b.value * (u3 - u4 / 2) + dt * b.inTangent * (u4 / 4 - u3 / 3));
}

// fmod takes the sign of x, so a negative remainder moves up one period: -0.25 with period 1 gives
// 0.75.
double PositiveFmod(double x, double period) {
    double m = std::fmod(x, period);
    return m < 0 ? m + period : m;
}

struct PresetShape {
    const char* name;
    std::vector<Keyframe> keys;
};

// Built on the first call and shared afterward. The order here is also that of PresetNames and of
// the list in FromValue's error.
const std::vector<PresetShape>& Presets() {
    static const std::vector<PresetShape> presets = {
        {"linear", {{0, 0, 1, 1}, {1, 1, 1, 1}}},
        {"easeIn", {{0, 0, 0, 0}, {1, 1, 2, 2}}},
        {"easeOut", {{0, 0, 2, 2}, {1, 1, 0, 0}}},
        {"easeInOut", {{0, 0, 0, 0}, {1, 1, 0, 0}}},
        // Leaves fast, overshoots by a tenth, settles: the panels' slide.
        {"easeOutBack", {{0, 0, 4.7f, 4.7f}, {0.58f, 1.1f, 0, 0}, {1, 1, 0, 0}}},
        {"bump", {{0, 1, 0, 0}, {0.25f, 1.25f, 0, 0}, {1, 1, 0, 0}}},
        {"pulse", {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}},
    };
    return presets;
}

bool ReadTangent(const Value& v, float& out) {
    if (v.IsNumber()) return out = float(v.AsNumber()), true;
    if (v.IsString() && v.AsString() == "inf") return out = INF, true;
    if (v.IsString() && v.AsString() == "-inf") return out = -INF, true;
    return false;
}

Value WriteTangent(float t) {
    if (std::isinf(t)) return t > 0 ? Value("inf") : Value("-inf");
    return double(t);
}

bool ReadKeys(const Value& list, std::vector<Keyframe>& out, std::string& error) {
    if (!list.IsList()) {
        error = "expected a list of keys, found " + list.Describe();
        return false;
    }
    std::vector<Keyframe> keys;
    std::vector<size_t> autoTangents;
    for (size_t i = 0; i < list.Items().size(); ++i) {
        const Value& item = list.Items()[i];
        const size_t n = item.IsList() ? item.Items().size() : 0;
        Keyframe k;
        bool ok = (n == 2 || n == 4) && item.Items()[0].IsNumber() && item.Items()[1].IsNumber();
        if (ok) {
            k.time = float(item.Items()[0].AsNumber());
            k.value = float(item.Items()[1].AsNumber());
            if (n == 4) ok = ReadTangent(item.Items()[2], k.inTangent) && ReadTangent(item.Items()[3], k.outTangent);
            else autoTangents.push_back(i);
        }
        if (!ok) {
            error = core::Format("key {0}: expected [time, value] or [time, value, inTangent, outTangent], found {1}", i,
                                 item.Describe());
            return false;
        }
        keys.push_back(k);
    }
    // Must come before the slopes: strictly increasing times keep NeighbourSlope from dividing by
    // zero. An empty list passes and gives an empty curve.
    if (std::string problem = Curve::Validate(keys); !problem.empty()) {
        error = problem;
        return false;
    }
    for (size_t i : autoTangents) keys[i].inTangent = keys[i].outTangent = Curve::NeighbourSlope(keys, i);
    out = std::move(keys);
    return true;
}

bool ReadWrap(const Value& v, const char* key, WrapMode& out, std::string& error) {
    // ClampForever is refused even if its name parses. `out` may hold it by then, but FromValue
    // passes fields of a curve it discards on failure.
    if (v.IsString() && ParseWrapMode(v.AsString(), out) && out != WrapMode::ClampForever) return true;
    error = core::Format("\"{0}\": expected clamp, loop or pingPong, found {1}", key, v.Describe());
    return false;
}

} // namespace

Curve::Curve(std::vector<Keyframe> k) : keys(std::move(k)) { RebuildAreas(); }

Curve Curve::Constant(float value) { return Curve({{0, value, 0, 0}}); }

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
    // The two times must differ. With both tangents equal to this slope, the cubic becomes a
    // straight line.
    const float slope = (value1 - value0) / (time1 - time0);
    return Curve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

Curve Curve::EaseInOut(float time0, float value0, float time1, float value1) {
    return Curve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

Curve Curve::Smooth(const std::vector<std::pair<float, float>>& points, bool flatEnds) {
    std::vector<Keyframe> k;
    for (auto& [t, v] : points) k.push_back({t, v, 0, 0});
    for (size_t i = 0; i < k.size(); ++i) {
        const bool end = i == 0 || i + 1 == k.size();
        k[i].inTangent = k[i].outTangent = end && flatEnds ? 0.0f : NeighbourSlope(k, i);
    }
    return Curve(std::move(k));
}

bool Curve::Preset(std::string_view name, Curve& out) {
    for (const PresetShape& p : Presets())
        if (name == p.name) {
            out = Curve(p.keys);
            return true;
        }
    return false;
}

const std::vector<std::string>& Curve::PresetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const PresetShape& p : Presets()) n.emplace_back(p.name);
        return n;
    }();
    return names;
}

std::string Curve::Validate(const std::vector<Keyframe>& k) {
    for (size_t i = 0; i < k.size(); ++i) {
        if (!std::isfinite(k[i].time) || !std::isfinite(k[i].value))
            return core::Format("key {0}: time and value must be finite numbers", i);
        if (std::isnan(k[i].inTangent) || std::isnan(k[i].outTangent))
            return core::Format("key {0}: tangents must be numbers", i);
        if (i > 0 && !(k[i].time > k[i - 1].time))
            return core::Format("key {0}: time {1} is not after the previous key's {2}", i, k[i].time, k[i - 1].time);
    }
    return {};
}

// Spans the keys on either side and skips the key's own value: through (0, 0), (1, 5), (2, 2) the
// middle slope is (2 - 0) / (2 - 0) = 1. At an end the key itself stands in, so the first gets 5.
float Curve::NeighbourSlope(const std::vector<Keyframe>& k, size_t i) {
    if (k.size() < 2) return 0;
    const size_t lo = i == 0 ? 0 : i - 1;
    const size_t hi = i + 1 == k.size() ? i : i + 1;
    return (k[hi].value - k[lo].value) / (k[hi].time - k[lo].time);
}

bool Curve::AddKey(const Keyframe& key) {
    if (!keys.empty() && !(key.time > keys.back().time)) return false;
    keys.push_back(key);
    RebuildAreas();
    return true;
}

// Entry i is the total from the first key up to key i, so the first is 0 and both lists have the
// same length. The pulse preset gives 0, 0.25, 0.5.
void Curve::RebuildAreas() {
    areas.assign(keys.size(), 0.0);
    for (size_t i = 1; i < keys.size(); ++i) areas[i] = areas[i - 1] + SegmentArea(keys[i - 1], keys[i], 1.0);
}

float Curve::WrapTime(float time) const {
    const float start = StartTime(), end = EndTime();
    const double span = double(end) - double(start);
    if (span <= 0) return time;
    // Times within the keys, ends included, stay as they are, so a loop over 0..1 shows its last
    // key at 1 but its first at 2.
    const WrapMode mode = time < start ? preWrap : time > end ? postWrap : WrapMode::Once;
    // Folding is relative to the first key: over keys 1..3, a time of 3.5 loops to 1.5, while a
    // ping-pong turns back to 2.5.
    if (mode == WrapMode::Loop) return float(start + PositiveFmod(double(time) - start, span));
    if (mode == WrapMode::PingPong) {
        double m = PositiveFmod(double(time) - start, 2 * span);
        return float(start + (m > span ? 2 * span - m : m));
    }
    return time;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (keys.size() == 1 || std::isnan(time)) return keys.front().value;
    time = WrapTime(time);
    // A finite time that gets past these two checks lies strictly between the end keys, so the
    // search below finds a key on both sides.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The strict comparison puts a time equal to a key's into the segment starting there, so a
    // step shows its new value at exactly that time.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    return SegmentValue(a, b, (time - a.time) / (b.time - a.time));
}

// A time before the first key would take the index below 0, so Integrate clamps first. At the last
// key the search finds nothing later and the stored total is the answer.
double Curve::IntegrateFromStart(double time) const {
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& k) { return t < k.time; });
    if (it == keys.end()) return areas.back();
    const size_t i = size_t(it - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = *it;
    return areas[i] + SegmentArea(a, b, (time - a.time) / (double(b.time) - a.time));
}

double Curve::Integrate(double t0, double t1) const {
    if (keys.empty() || t0 == t1) return 0;
    if (t1 < t0) return -Integrate(t1, t0);
    // The range splits into parts before, after and inside the keys. For the linear preset from -1
    // to 2 they give 0, 1 and 0.5, so 1.5 in all.
    const double start = keys.front().time, end = keys.back().time;
    double area = 0;
    if (t0 < start) area += (std::min(t1, start) - t0) * keys.front().value;
    if (t1 > end) area += (t1 - std::max(t0, end)) * keys.back().value;
    const double a = std::clamp(t0, start, end), b = std::clamp(t1, start, end);
    if (b > a) area += IntegrateFromStart(b) - IntegrateFromStart(a);
    return area;
}

bool Curve::FromValue(const Value& v, Curve& out, std::string& error) {
    // Null counts as success and leaves `out` as the caller set it up.
    if (v.IsNull()) return true;
    if (v.IsString()) {
        if (Preset(v.AsString(), out)) return true;
        std::string known;
        for (const std::string& n : PresetNames()) known += (known.empty() ? "" : ", ") + n;
        error = "unknown curve preset \"" + v.AsString() + "\" (known: " + known + ")";
        return false;
    }
    if (v.IsList()) {
        std::vector<Keyframe> k;
        if (!ReadKeys(v, k, error)) return false;
        out = Curve(std::move(k));
        return true;
    }
    if (!v.IsMap()) {
        error = "expected a curve (preset name, list of keys or map), found " + v.Describe();
        return false;
    }
    // Members are gathered in a separate curve, so an error midway leaves `out` unchanged.
    Curve read;
    for (auto& [key, item] : v.Members()) {
        if (key == "keys") {
            std::vector<Keyframe> k;
            if (!ReadKeys(item, k, error)) return false;
            read.keys = std::move(k);
        } else if (key == "preset") {
            if (!item.IsString()) {
                error = "\"preset\": expected a preset name, found " + item.Describe();
                return false;
            }
            // Reading a preset replaces the whole curve, so wrap modes read earlier are put back
            // and the order of the members doesn't matter to them.
            const WrapMode pre = read.preWrap, post = read.postWrap;
            if (!FromValue(item, read, error)) return false;
            read.preWrap = pre;
            read.postWrap = post;
        } else if (key == "preWrap") {
            if (!ReadWrap(item, "preWrap", read.preWrap, error)) return false;
        } else if (key == "postWrap") {
            if (!ReadWrap(item, "postWrap", read.postWrap, error)) return false;
        } else {
            error = "unknown curve member \"" + key + "\" (expected keys, preset, preWrap, postWrap)";
            return false;
        }
    }
    // The "keys" branch sets the keys directly, so their areas are out of step until this call.
    read.RebuildAreas();
    out = std::move(read);
    return true;
}

Value Curve::ToValue() const {
    Value::ListType list;
    for (const Keyframe& k : keys)
        list.push_back(Value::List({double(k.time), double(k.value), WriteTangent(k.inTangent), WriteTangent(k.outTangent)}));
    // A bare list reads back with both ends clamped, so the map is needed only when a mode
    // differs. Areas aren't written, since reading rebuilds them.
    if (preWrap == WrapMode::Once && postWrap == WrapMode::Once) return Value::List(std::move(list));
    Value map = Value::Map();
    map.Set("keys", Value::List(std::move(list)));
    map.Set("preWrap", std::string(preWrap == WrapMode::Once ? "clamp" : WrapModeName(preWrap)));
    map.Set("postWrap", std::string(postWrap == WrapMode::Once ? "clamp" : WrapModeName(postWrap)));
    return map;
}

// Areas follow from the keys and aren't compared. Infinite tangents of the same sign count as
// equal, so steps match.
bool Curve::operator==(const Curve& other) const {
    if (preWrap != other.preWrap || postWrap != other.postWrap || keys.size() != other.keys.size()) return false;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Keyframe &a = keys[i], &b = other.keys[i];
        if (a.time != b.time || a.value != b.value || a.inTangent != b.inTangent || a.outTangent != b.outTangent)
            return false;
    }
    return true;
}

} // namespace lurch::engine::animation
