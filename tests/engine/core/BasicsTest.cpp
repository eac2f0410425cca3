/*
 * Covers the small building blocks of the engine core: random draws, text formatting, events, weak
 * references to scene objects and log capture. The tests share no state, and just the one for
 * references needs a Runtime. The random tests use set seeds, so their statistical limits give the
 * same verdict on each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using namespace lurch::engine::core;

namespace {

TEST(RandomTest, IntegerDrawsExcludeMaxFloatDrawsIncludeBothEnds) {
    Random r(42);
    std::map<int, int> seen;
    // The draws can be 3, 4, 5 or 6, so 20000 of them put about 5000 on each value. The margin of
    // 400 is over six standard deviations wide.
    for (int i = 0; i < 20000; ++i) ++seen[r.Range(3, 7)];
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 3);
    EXPECT_EQ(seen.rbegin()->first, 6);
    for (auto& [v, n] : seen) EXPECT_NEAR(n, 5000, 400) << v;

    // An empty or reversed range yields the lower argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);

    // Started at the opposite ends so that the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float f = r.Range(0.0f, 1.0f);
        lo = std::fmin(lo, f);
        hi = std::fmax(hi, f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    for (int i = 0; i < 1000; ++i) EXPECT_LE(glm::length(r.InsideUnitSphere()), 1.0f + 1e-6f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // The draw from c happens on each pass, keeping the three generators in step. One
        // difference is enough, as two seeds may agree now and then by chance.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(FormatTest, PlaceholdersByIndexAndInOrder) {
    EXPECT_EQ(Format("Member '{0}' on target {1} is x", "a.b", "T (Type)"), "Member 'a.b' on target T (Type) is x");
    // Empty braces take the arguments in turn, while a number picks one directly: {1} is the
    // second argument, 2.
    EXPECT_EQ(Format("{} + {} = {1}", 1, 2), "1 + 2 = 2");
    // An index without an argument, a name and an unclosed brace stay in the text as they are.
    EXPECT_EQ(Format("{5} {x} {", 1), "{5} {x} {");
}

TEST(EventTest, ListenersAddedOrRemovedWhileFiringApplyNextTime) {
    Event<int> e;
    std::vector<int> calls;
    int second = 0;
    e.AddListener([&](int v) {
        calls.push_back(v);
        // Captured by reference, because the id exists only after the second listener is added
        // below. On the second Invoke that id is already gone, and removing it again does nothing.
        e.RemoveListener(second);
        e.AddListener([&](int w) { calls.push_back(100 + w); });
    });
    second = e.AddListener([&](int v) { calls.push_back(-v); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1, -1}));
    calls.clear();
    e.Invoke(2);
    // The listener added during the first Invoke answers with 100 + 2. The one added during this
    // Invoke stays silent until the next.
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST(RefTest, EmptyOnceTheTargetIsGoneAndComparable) {
    Runtime runtime;
    SceneObject& a = runtime.CreateObject("a");
    Ref<SceneObject> r1(&a), r2(&a), none;
    EXPECT_TRUE(r1 == r2);
    EXPECT_FALSE(none);
    runtime.DestroyImmediate(&a);
    EXPECT_FALSE(r1);
    EXPECT_EQ(r1.Get(), nullptr);
    // A reference whose target has gone equals one that never had a target.
    EXPECT_TRUE(r1 == none);
}

TEST(LogTest, CaptureSeesRecordsWithLevels) {
    LogCapture capture;
    Log::Info("hello");
    Log::Error("bad thing in file.json");
    EXPECT_TRUE(capture.Contains("file.json", LogLevel::Error));
    EXPECT_FALSE(capture.Contains("hello", LogLevel::Warning));
    EXPECT_EQ(capture.Messages().size(), 2u);
}

} // namespace
