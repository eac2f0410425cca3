// Curves: evaluation through Hermite segments, presets, areas, wrap modes, and the scene-file
// forms with their errors.
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Curve.h"

namespace lurch::engine::animation {
namespace {

using core::Value;
using ::testing::HasSubstr;

// Cubic Hermite from its definition, as the oracle.
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
    // Tangents are slopes in value per unit of time while s runs from 0 to 1, so the sum scales
    // both by dt. For keys {0, 1, 0, 2} and {0.5, 3, -1, 4} at t = 0.25, s is 0.5, the weights are
    // p = q = 0.5, m = 0.125 and r = -0.125, and the result is 2 + 0.125 + 0.0625 = 2.1875. The
    // two keys must differ in time, or dt is zero.
    const float dt = b.time - a.time, s = (t - a.time) / dt;
    const float p = 2 * s * s * s - 3 * s * s + 1, m = s * s * s - 2 * s * s + s, q = -2 * s * s * s + 3 * s * s,
                r = s * s * s - s * s;
    return p * a.value + m * dt * a.outTangent + q * b.value + r * dt * b.inTangent;
}

// Key lengths are not checked here, so the tests can also build malformed keys such as a lone
// {0.5}.
Value Parse(std::initializer_list<std::initializer_list<double>> keys) {
    Value::ListType list;
    for (auto& k : keys) {
        Value::ListType key;
        for (double x : k) key.emplace_back(x);
        list.push_back(Value::List(std::move(key)));
    }
    return Value::List(std::move(list));
}

TEST(CurveTest, EvaluatesThroughItsKeysAlongHermiteSegmentsAndHoldsItsEnds) {
    const std::vector<Keyframe> keys = {{0, 1, 0, 2}, {0.5f, 3, -1, 4}, {2, -1, 0.5f, 0}};
    const Curve curve(keys);
    for (float t : {0.0f, 0.1f, 0.25f, 0.49f, 0.5f, 0.8f, 1.3f, 1.99f, 2.0f}) {
        SCOPED_TRACE(t);
        // The middle key at 0.5 is counted with the second segment. Either segment gives 3 there,
        // so the choice does not affect the expected value.
        const size_t i = t < 0.5f ? 0 : 1;
        EXPECT_NEAR(curve.Evaluate(t), Hermite(keys[i], keys[i + 1], t), 1e-5f);
    }
    EXPECT_FLOAT_EQ(curve.Evaluate(-3), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(7), -1);
    EXPECT_FLOAT_EQ(Curve().Evaluate(1), 0);
    EXPECT_FLOAT_EQ(Curve::Constant(4).Evaluate(9), 4);
}

TEST(CurveTest, AnInfiniteTangentHoldsTheValueAsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    const Curve step({{0, 0, 0, inf}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 1);
    // The value only jumps at the last key, so the area up to it must be zero. A curve that eased
    // towards 1 near the end would leave some area behind.
    EXPECT_NEAR(step.Integrate(0, 1), 0, 1e-9);
}

TEST(CurveTest, PresetsHaveTheirShapes) {
    struct Case {
        const char* name;
        float at0, atHalf, at1;
    } cases[] = {{"linear", 0, 0.5f, 1}, {"easeIn", 0, 0.25f, 1}, {"easeOut", 0, 0.75f, 1},
                 {"easeInOut", 0, 0.5f, 1}, {"bump", 1, 1.f, 1},  {"pulse", 0, 1, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Curve c;
        ASSERT_TRUE(Curve::Preset(k.name, c));
        EXPECT_NEAR(c.Evaluate(0), k.at0, 1e-6f);
        // The atHalf entry for "bump" is not used. Its middle is judged by the peak found in the
        // scan below.
        if (std::string(k.name) != "bump") {
            EXPECT_NEAR(c.Evaluate(0.5f), k.atHalf, 1e-6f);
        }
        EXPECT_NEAR(c.Evaluate(1), k.at1, 1e-6f);
    }
    Curve back, bump;
    ASSERT_TRUE(Curve::Preset("easeOutBack", back));
    ASSERT_TRUE(Curve::Preset("bump", bump));
    float peak = 0, bumpPeak = 0;
    // The scan takes 101 samples, 0.01 apart with both ends included, because the presets' highest
    // points need not lie on a round time.
    for (int i = 0; i <= 100; ++i) {
        peak = std::max(peak, back.Evaluate(i / 100.0f));
        bumpPeak = std::max(bumpPeak, bump.Evaluate(i / 100.0f));
    }
    EXPECT_GT(peak, 1.05f); // overshoots, then settles at 1
    EXPECT_FLOAT_EQ(back.Evaluate(1), 1);
    EXPECT_NEAR(bumpPeak, 1.25f, 1e-3f);
    EXPECT_FALSE(Curve::Preset("wobble", back));
}

TEST(CurveTest, TheAreaMatchesANumericSumAndHoldsTheEndsOutside) {
    const Curve curve({{0, 1, 0, 2}, {0.5f, 3, -1, 4}, {2, -1, 0.5f, 0}});
    // The ranges lie within one segment, cross the key at 0.5, start before the first key, end
    // after the last, or run backwards. From -1 to 0 the held value 1 adds an area of 1, and from
    // 2 to 4 the held -1 adds -2.
    struct Case {
        double t0, t1;
    } cases[] = {{0, 2}, {0.1, 0.4}, {0.3, 1.7}, {-1, 0.5}, {1.5, 4}, {1.2, 0.2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.t0 << ".." << k.t1);
        double sum = 0;
        const int n = 20000;
        const double lo = std::min(k.t0, k.t1), hi = std::max(k.t0, k.t1), h = (hi - lo) / n;
        // Midpoint rule: each slice is sampled at its centre, which keeps the sum's error well
        // under the tolerance with 20000 slices.
        for (int i = 0; i < n; ++i) sum += curve.Evaluate(float(lo + (i + 0.5) * h)) * h;
        // Swapped limits negate the area. The sum itself always runs from lo to hi, so its sign is
        // turned here.
        if (k.t1 < k.t0) sum = -sum;
        EXPECT_NEAR(curve.Integrate(k.t0, k.t1), sum, 1e-4);
    }
}

TEST(CurveTest, WrapModesRepeatOrMirrorPastTheEnds) {
    Curve c = Curve::Linear(0, 0, 1, 1);
    // Each side gets a different mode so that mixing them up shows: at -0.25 PingPong mirrors to
    // 0.25, whereas Loop would give 0.75. At -1.25 the mirrored time has turned back once and
    // lands on 0.75.
    c.postWrap = WrapMode::Loop;
    c.preWrap = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(-1.25f), 0.75f, 1e-5f);
}

TEST(CurveTest, ReadsPresetsKeyListsAndMapsFromSceneData) {
    Curve c;
    std::string error;
    ASSERT_TRUE(Curve::FromValue(Value("easeOutBack"), c, error)) << error;
    Curve preset;
    ASSERT_TRUE(Curve::Preset("easeOutBack", preset));
    EXPECT_EQ(c, preset);

    // [time, value] keys get tangents through their neighbours: two keys make a line.
    ASSERT_TRUE(Curve::FromValue(Parse({{0, 0}, {2, 4}}), c, error)) << error;
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
    // Keys with and without tangents may share a list. The middle key's neighbours both have value
    // 1, so the slope through them is (1 - 1) / (2 - 0) = 0, although its own value is 2.
    ASSERT_TRUE(Curve::FromValue(Parse({{0, 1, 0, 0}, {1, 2}, {2, 1, 0, 0}}), c, error)) << error;
    EXPECT_FLOAT_EQ(c.Keys()[1].inTangent, 0);
    EXPECT_FLOAT_EQ(c.Keys()[0].outTangent, 0);

    Value map = Value::Map();
    map.Set("keys", Parse({{0, 0, 1, 1}, {1, 1, 1, 1}}));
    map.Set("postWrap", "loop");
    ASSERT_TRUE(Curve::FromValue(map, c, error)) << error;
    EXPECT_EQ(c.postWrap, WrapMode::Loop);
    EXPECT_NEAR(c.Evaluate(1.5f), 0.5f, 1e-5f);

    // What is written reads back the same, steps included.
    Value stepKeys = Value::List({Value::List({0.0, 0.0, 0.0, "inf"}), Value::List({1.0, 1.0, 0.0, 0.0})});
    // An infinite tangent is spelled as the string "inf" in scene data, in a list whose other
    // entries are numbers.
    ASSERT_TRUE(Curve::FromValue(stepKeys, c, error)) << error;
    Curve again;
    ASSERT_TRUE(Curve::FromValue(c.ToValue(), again, error)) << error;
    EXPECT_EQ(again, c);
    map.Set("preWrap", "pingPong");
    ASSERT_TRUE(Curve::FromValue(map, c, error));
    // At this point "again" still holds the step curve, so equality also shows that reading
    // replaces the earlier contents.
    ASSERT_TRUE(Curve::FromValue(c.ToValue(), again, error)) << error;
    EXPECT_EQ(again, c);
}

TEST(CurveTest, BadSceneDataIsRefusedNamingTheKeyAndWhatIsWrong) {
    Value badWrap = Value::Map();
    // The key list is well formed here, so the wrap mode is the only thing left to refuse.
    badWrap.Set("keys", Parse({{0, 0}}));
    badWrap.Set("postWrap", "forever");
    Value unknownMember = Value::Map();
    unknownMember.Set("points", Parse({{0, 0}}));
    // Key numbers in the messages count from 0. In the second case keys 1 and 2 both have time 1,
    // so equal times are refused as well as descending ones.
    struct Case {
        Value value;
        const char* message;
    } cases[] = {
        {Value("wobbly"), "unknown curve preset \"wobbly\" (known: linear, easeIn"},
        {Parse({{0, 0}, {1, 1}, {1, 2}}), "key 2: time 1 is not after the previous key's 1"},
        {Parse({{0, 0}, {0.5}}), "key 1: expected [time, value] or [time, value, inTangent, outTangent]"},
        {Value::List({Value::List({0.0, "x"})}), "key 0: expected"},
        {badWrap, "\"postWrap\": expected clamp, loop or pingPong"},
        {unknownMember, "unknown curve member \"points\""},
        {Value(3), "expected a curve"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        // Starting from a recognisable constant lets the last check notice a read that fails
        // halfway but has already changed its output.
        Curve c = Curve::Constant(5);
        std::string error;
        EXPECT_FALSE(Curve::FromValue(k.value, c, error));
        EXPECT_THAT(error, HasSubstr(k.message));
        EXPECT_EQ(c, Curve::Constant(5)); // left as it was
    }
}

} // namespace
} // namespace lurch::engine::animation
