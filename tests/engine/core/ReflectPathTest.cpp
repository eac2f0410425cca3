// Reflect::SetMember / GetMember with "." chained paths and the exact texts of their errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/core/SceneTestSupport.h"

namespace lurch::engine::core::scenetest {
namespace {

// Each test gets three movers chained by next, car to wheel to hub, plus a gauge on an object
// named Meter. The error messages quote these object names, so renaming one breaks the texts
// expected below.
class ReflectPathTest : public SceneFixture {
protected:
    ReflectPathTest() {
        car = &runtime.CreateObject("Car").AddComponent<Mover>();
        wheel = &runtime.CreateObject("Wheel").AddComponent<Mover>();
        hub = &runtime.CreateObject("Hub").AddComponent<Mover>();
        gauge = &runtime.CreateObject("Meter").AddComponent<Gauge>();
        // These two links are what "next.speed" and "next.next.laps" walk along. car's other stays
        // unset on purpose, since the empty reference case needs it.
        car->next.Reset(wheel);
        wheel->next.Reset(hub);
    }

    Mover* car = nullptr;
    Mover* wheel = nullptr;
    Mover* hub = nullptr;
    Gauge* gauge = nullptr;
};

TEST_F(ReflectPathTest, ChainedPathsWalkNestedRecordsAndReferences) {
    struct Case {
        const char* path;
        Value value;
        // Reads the C++ field directly, so a write that lands on the wrong object is caught even
        // if GetMember would follow the same wrong path.
        std::function<double()> read;
    };
    // The numbers are exact in binary, so a float field compares equal to the double in the Value
    // without a tolerance.
    const std::vector<Case> cases = {
        {"speed", Value(2.5), [&] { return car->speed; }},
        {"tuning.gain", Value(0.25), [&] { return car->tuning.gain; }},
        {"next.speed", Value(9), [&] { return wheel->speed; }},
        {"next.tuning.steps", Value(4), [&] { return wheel->tuning.steps; }},
        {"next.next.laps", Value(6), [&] { return hub->laps; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ReflectResult set = Reflect::SetMember(*car, c.path, c.value);
        ASSERT_TRUE(set) << set.message;
        EXPECT_DOUBLE_EQ(c.read(), c.value.AsNumber());
        Value back;
        ASSERT_TRUE(Reflect::GetMember(*car, c.path, back));
        EXPECT_DOUBLE_EQ(back.AsNumber(), c.value.AsNumber());
    }
    EXPECT_FLOAT_EQ(car->tuning.gain, 0.25f);
    // The "next.tuning.steps" case wrote 4 into wheel's record, not car's, so car's steps must
    // still be 0 after its gain was set.
    EXPECT_EQ(car->tuning.steps, 0) << "writing one member of a record leaves the others";
}

TEST_F(ReflectPathTest, PropertiesGoThroughTheirSetter) {
    // A raw field write would leave -5 and count no call. The 0 and the single call show that the
    // setter ran and clamped the value.
    ASSERT_TRUE(Reflect::SetMember(*gauge, "level", Value(-5)));
    EXPECT_EQ(gauge->level, 0);
    EXPECT_EQ(gauge->setterCalls, 1);
    ASSERT_TRUE(Reflect::SetMember(*gauge, "level", Value(21)));
    Value doubled;
    ASSERT_TRUE(Reflect::GetMember(*gauge, "doubled", doubled));
    EXPECT_EQ(doubled.AsInt(), 42);
}

// The object named in a message is the last one the path reached: "next.nope" blames Wheel, while
// "tuning.gian" still blames Car because a record is not an object of its own.
TEST_F(ReflectPathTest, ErrorsSayExactlyWhatWentWrong) {
    struct Case {
        Object* target;
        const char* path;
        Value value;
        std::string message;
    };
    const std::vector<Case> cases = {
        {car, "sped", Value(1), "Member 'sped' on target Car (Mover) is neither a field nor property"},
        {car, "tuning.gian", Value(1), "Member 'gian' on target Car (Mover) is neither a field nor property"},
        {car, "speed.x", Value(1), "Member 'x' on target Car (Mover) is neither a field nor property"},
        {car, "next.nope", Value(1), "Member 'nope' on target Wheel (Mover) is neither a field nor property"},
        {car, "other.speed", Value(1), "Reference 'other' on target Car (Mover) is empty"},
        {gauge, "doubled", Value(1), "Property 'doubled' on target Meter (Gauge) is readonly"},
        {car, "speed", Value("fast"),
         "Member 'speed' on target Car (Mover) cannot take \"fast\": expected float, found string \"fast\""},
        {car, "next", Value("/Wheel"),
         "Member 'next' on target Car (Mover) cannot take \"/Wheel\": references cannot be resolved here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ReflectResult result = Reflect::SetMember(*c.target, c.path, c.value);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
    }
    // No case and no fixture line sets car's speed, so 1 is the value a Mover starts with.
    EXPECT_FLOAT_EQ(car->speed, 1) << "a failed write changes nothing";
    EXPECT_EQ(car->next.Get(), wheel);
}

} // namespace
} // namespace lurch::engine::core::scenetest
