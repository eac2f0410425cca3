/*
 * Pins down on which frame a suspended sequence resumes and what ends it early. Host supplies
 * small coroutines that leave their mark in steps and doneFrame, and the tests start them, push
 * the runtime forward with Frame and read those marks. A sequence runs up to its first wait inside
 * StartCoroutine and then moves on only as frames pass, so the order of starting and stepping
 * decides the expected numbers.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace lurch::engine::core;

namespace {

class Host : public Component {
public:
    int steps = 0;
    // Zero stands for not finished, which works because a wait can end only once a frame has run
    // and the count is at least 1.
    uint64_t doneFrame = 0;

    Coroutine WaitGame(float seconds) {
        co_await WaitForSeconds(seconds);
        doneFrame = Time::FrameCount();
    }
    Coroutine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        doneFrame = Time::FrameCount();
    }
    Coroutine Ticker() {
        for (;;) {
            // Counted before the wait, so steps includes the part run inside StartCoroutine. The
            // loop never ends by itself: the sequence has to be stopped or lose its owner.
            ++steps;
            co_await NextFrame();
        }
    }
    Coroutine Inner() {
        co_await NextFrame();
        ++steps;
    }
    Coroutine Outer() {
        co_await Inner();
        co_await Inner();
        doneFrame = Time::FrameCount();
    }
    Coroutine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class CoroutineTest : public ::testing::Test {
protected:
    // Declared before host, since members are initialised in order and host is created inside this
    // runtime.
    Runtime runtime;
    Host& host = runtime.CreateObject("host").AddComponent<Host>();
};

TEST_F(CoroutineTest, WaitsEndOnTheFirstFrameWhoseSumReachesTheDuration) {
    struct Case {
        float frame, wait;
        uint64_t endsOnFrame; // counted from the frame after the one it started in
    };
    // Frames of 0.3 add up to 0.9 after three and 1.2 after four, so a wait of 1 ends on the
    // fourth. A wait of 0 still takes one frame. The cases of 0.1 and 1/60 guard against rounding
    // costing an extra frame.
    for (Case c : {Case{0.25f, 1.0f, 4}, Case{0.1f, 1.0f, 10}, Case{0.3f, 1.0f, 4}, Case{0.5f, 0.0f, 1},
                   Case{1.0f / 60, 0.5f, 30}}) {
        Runtime local;
        Host& h = local.CreateObject("h").AddComponent<Host>();
        local.Frame(c.frame);
        uint64_t started = Time::FrameCount();
        h.StartCoroutine(h.WaitGame(c.wait));
        // The limit of 100 keeps a wait that never ends from hanging the test. doneFrame then
        // stays 0 and the unsigned difference below wraps to a huge number, which fails.
        for (int i = 0; i < 100 && h.doneFrame == 0; ++i) local.Frame(c.frame);
        EXPECT_EQ(h.doneFrame - started, c.endsOnFrame) << "frame " << c.frame << " wait " << c.wait;
    }
}

TEST_F(CoroutineTest, GameTimeWaitsStopUnderTimeScaleZeroRealTimeWaitsDoNot) {
    Host& realHost = runtime.CreateObject("real").AddComponent<Host>();
    host.StartCoroutine(host.WaitGame(0.5f));
    realHost.StartCoroutine(realHost.WaitReal(0.5f));
    Time::SetTimeScale(0);
    // Real time reaches 0.5 on frame 2, while game time gains nothing in these four frames. At
    // scale 1 it needs two more, so the game wait ends on frame 6.
    for (int i = 0; i < 4; ++i) runtime.Frame(0.25);
    EXPECT_EQ(host.doneFrame, 0u);
    EXPECT_EQ(realHost.doneFrame, 2u);
    Time::SetTimeScale(1);
    runtime.Frame(0.25);
    runtime.Frame(0.25);
    EXPECT_EQ(host.doneFrame, 6u);
}

TEST_F(CoroutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    host.StartCoroutine(host.Ticker());
    EXPECT_EQ(host.steps, 1);
    runtime.Frame(0.1);
    runtime.Frame(0.1);
    EXPECT_EQ(host.steps, 3);
}

TEST_F(CoroutineTest, StopStopAllAndOwnerEndEndTheSequence) {
    CoroutineId id = host.StartCoroutine(host.Ticker());
    runtime.Frame(0.1);
    host.StopCoroutine(id);
    runtime.Frame(0.1);
    EXPECT_EQ(host.steps, 2);

    host.StartCoroutine(host.Ticker());
    host.StartCoroutine(host.Ticker());
    host.StopAllCoroutines();
    runtime.Frame(0.1);
    // Each of the two tickers counted once on starting, taking steps from 2 to 4, and neither ran
    // again.
    EXPECT_EQ(host.steps, 4);

    host.StartCoroutine(host.Ticker());
    host.GetSceneObject().SetActive(false);
    runtime.Frame(0.1);
    host.GetSceneObject().SetActive(true);
    // Activating the owner again does not bring back the stopped sequence.
    runtime.Frame(0.1);
    EXPECT_EQ(host.steps, 5) << "deactivating the owner stops its sequences";

    host.StartCoroutine(host.Ticker());
    runtime.Destroy(&host.GetSceneObject());
    runtime.Frame(0.1);
    EXPECT_EQ(runtime.Coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, NestedSequencesRunAsStepsOfTheOuterOne) {
    host.StartCoroutine(host.Outer());
    runtime.Frame(0.1); // first Inner resumes and ends; second Inner waits
    EXPECT_EQ(host.steps, 1);
    runtime.Frame(0.1);
    EXPECT_EQ(host.steps, 2);
    // Starting the second Inner and returning to Outer cost no frame of their own: two waits of
    // one frame end on frame 2.
    EXPECT_EQ(host.doneFrame, 2u);
}

TEST_F(CoroutineTest, AnExceptionEndsOnlyThatSequenceAndIsLogged) {
    LogCapture log;
    host.StartCoroutine(host.Throws());
    // Started after the failing sequence, so this shows that the exception does not keep later
    // ones from running: one step on starting and one in each of the two frames.
    host.StartCoroutine(host.Ticker());
    runtime.Frame(0.1);
    runtime.Frame(0.1);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_EQ(host.steps, 3);
    EXPECT_EQ(runtime.Coroutines().Count(), 1u);
}

} // namespace
