// The clip player: events at their times (once per pass, across loop wraps and large steps),
// properties by path, first-pose sampling, and what bad tracks and handlers do.
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/ClipEvents.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace lurch::engine::animation::testing {
namespace {

using core::Vec2;
using core::Vec3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A plain record and not a component, so tracks can reach it only through a field of one, as in
// Panel.style.width.
struct Style {
    float width = 10;
};
// Plain records are described by a free overload like this one, components by their own member
// function.
void Describe(core::TypeBuilder<Style>& type) { type.Field("width", &Style::width); }

// A stand-in for a UI element: a vector, a colour, a float and a nested record.
class Panel : public core::Component {
    LURCH_TYPE(Panel)
public:
    Vec2 anchoredPosition{0};
    core::Color color{1, 1, 1, 1};
    float alpha = 1;
    // Described like the other fields but of a type that cannot be animated; a track on it must be
    // reported.
    std::string label = "x";
    Style style;
};
// The names given here are the ones that property paths use. A field left out of this list cannot
// be reached by a track.
void Panel::Describe(core::TypeBuilder<Panel>& type) {
    type.Field("anchoredPosition", &Panel::anchoredPosition)
        .Field("color", &Panel::color)
        .Field("alpha", &Panel::alpha)
        .Field("label", &Panel::label)
        .Field("style", &Panel::style);
}

// Stops its player from inside an event.
class Stopper : public core::Component {
    LURCH_TYPE(Stopper)
public:
    int calls = 0;
    // Runs inside the player's Advance, as the handler of a clip event, so the player is stopped
    // in the middle of its own step.
    void Halt() {
        ++calls;
        GetComponent<ClipPlayer>()->Stop();
    }
};
// Events find their handler by the described name; without this line Halt would have no receiver.
void Stopper::Describe(core::TypeBuilder<Stopper>& type) { type.Method("Halt", &Stopper::Halt); }

PropertyTrack Track(std::string path, std::string property, Curve curve) { return {std::move(path), std::move(property), std::move(curve)}; }

class ClipPlayerTest : public AnimationFixture {
protected:
    // Each call makes a new object with its own door, probe and player, and points probe at the
    // newest one. Tests that loop over cases therefore start every pass with an empty list of
    // calls, and must read probe before the next call replaces it.
    ClipPlayer& MakePlayer(PropertyClip clip) {
        core::SceneObject& o = runtime.CreateObject("Gates");
        runtime.CreateObject("LeftDoor", &o.GetTransform());
        probe = &o.AddComponent<EventProbe>();
        ClipPlayer& player = o.AddComponent<ClipPlayer>();
        player.AddClip(std::move(clip));
        return player;
    }
    EventProbe* probe = nullptr;
};

// A step covers the times after t0 up to and including t1, so two steps that meet at an event fire
// it once. The start itself counts only when asked for, which the first step of a clip needs to
// catch events at time 0. Where a loop wraps, the end of one pass comes before the start of the
// next: 0.9 to 1.3 gives end, start, then a at 1.25.
TEST(ClipEventsTest, AStepPassesTheEventsBetweenItsEndsOncePerPass) {
    // Events sit on both ends of a clip of length 1, because those are the places where wrapping
    // could drop or double them.
    const std::vector<AnimationEvent> events = {{0, "start", {}}, {0.25f, "a", {}}, {1, "end", {}}};
    struct Case {
        WrapMode mode;
        double t0, t1;
        bool includeStart;
        std::vector<std::string> fired;
    } cases[] = {
        {WrapMode::Once, 0, 0.1, true, {"start"}},
        {WrapMode::Once, 0, 0.1, false, {}},
        {WrapMode::Once, 0.1, 0.25, false, {"a"}},
        {WrapMode::Once, 0.25, 0.5, false, {}},
        {WrapMode::Once, 0, 5, true, {"start", "a", "end"}},
        {WrapMode::Loop, 0, 0.1, true, {"start"}}, // starting a loop does not finish a pass
        {WrapMode::Loop, 0.9, 1.3, false, {"end", "start", "a"}},
        {WrapMode::Loop, 1.0, 1.1, false, {}}, // the pass that ended at 1 fired its end
        {WrapMode::Loop, 0.3, 2.3, false, {"end", "start", "a", "end", "start", "a"}},
        {WrapMode::PingPong, 0.1, 1.9, false, {"a", "end", "a"}},
        {WrapMode::Loop, 0.5, 0.4, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << WrapModeName(k.mode) << " " << k.t0 << ".." << k.t1);
        std::vector<const AnimationEvent*> out;
        ClipEvents::Collect(events, 1, k.mode, k.t0, k.t1, k.includeStart, out);
        std::vector<std::string> names;
        // The collected entries are pointers into the event list, so that list has to outlive
        // them.
        for (const AnimationEvent* e : out) names.push_back(e->function);
        // Compares the order as well as the names. In the ping-pong case a comes twice, at 0.25 on
        // the way out and at 1.75 on the way back, with end at 1 between them.
        EXPECT_EQ(names, k.fired);
    }
    // A runaway step fires at most a bounded number of passes.
    std::vector<const AnimationEvent*> out;
    // Nearly a thousand passes of three events lie in this step. The limit keeps one very long
    // frame from calling handlers thousands of times.
    ClipEvents::Collect(events, 1, WrapMode::Loop, 0.5, 1000, false, out);
    EXPECT_LE(out.size(), size_t(3 * ClipEvents::MAX_PASSES_PER_STEP));
}

// The same four calls in the same order are expected from a fine step and from one of 5 s, which
// crosses the whole clip at once. The event at 0 and the one at the very end are the ones most
// easily lost.
TEST_F(ClipPlayerTest, EventsFireOnceAtTheirTimesWhateverTheFrameStep) {
    for (double step : {1.0 / 60, 0.25, 1.0, 5.0}) {
        SCOPED_TRACE(step);
        PropertyClip countdown;
        countdown.name = "Countdown";
        countdown.length = 3;
        countdown.events = {{0, "Say", {core::Value("3")}}, {1, "Say", {core::Value("2")}}, {2, "Say", {core::Value("1")}},
                            {3, "Ping", {}}};
        ClipPlayer& player = MakePlayer(countdown);
        player.Play("Countdown");
        // The count is only a stop for a player that never ends: at 1/60 s the 3 s clip takes
        // about 180 steps, well under 400.
        for (int i = 0; i < 400 && player.IsPlaying(); ++i) player.Advance(float(step));
        EXPECT_THAT(probe->calls, ElementsAre("Say 3", "Say 2", "Say 1", "Ping"));
        EXPECT_FALSE(player.IsPlaying());
        // Further steps on a finished player must not fire the last event again.
        for (int i = 0; i < 5; ++i) player.Advance(float(step));
        EXPECT_EQ(probe->calls.size(), 4u);
    }
}

// All three cases cover the same 2.5 s, in 25 steps, in two, and in one that wraps more than once.
// The number of events may depend only on the time covered.
TEST_F(ClipPlayerTest, ALoopingClipFiresEachEventOncePerPassAcrossTheWrap) {
    struct Case {
        double step;
        int steps;
    } cases[] = {{0.1, 25}, {1.25, 2}, {2.5, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        PropertyClip loop;
        loop.name = "Pulse";
        loop.length = 1;
        loop.wrapMode = WrapMode::Loop;
        loop.events = {{0.5f, "Ping", {}}};
        ClipPlayer& player = MakePlayer(loop);
        player.Play("Pulse");
        // Moves the clock to 0.3 after Play, so the first pass still has its event ahead.
        player.SetTime("Pulse", 0.3f);
        for (int i = 0; i < k.steps; ++i) player.Advance(float(k.step));
        // From 0.3 to 2.8: passes at 0.5, 1.5 and 2.5.
        EXPECT_EQ(probe->Count("Ping"), 3);
        EXPECT_TRUE(player.IsPlaying());
        // Normalised time keeps counting whole passes and does not fall back to 0 at the wrap; 2.8
        // means the third pass is at 0.8.
        EXPECT_NEAR(player.GetNormalizedTime("Pulse"), 2.8f, 1e-4f);
    }
}

TEST_F(ClipPlayerTest, SamplingAtNormalisedTimeZeroShowsTheFirstPoseAgain) {
    PropertyClip open;
    open.name = "FreeBeerGatesOpen";
    open.tracks = {Track("LeftDoor", "Transform.localEulerAngles.y", Curve::EaseInOut(0, 0, 1.5f, -100))};
    ClipPlayer& player = MakePlayer(open);
    core::Transform* door = player.GetTransform().Find("LeftDoor");
    // Play without a name uses the clip set here.
    player.clip = "FreeBeerGatesOpen";
    player.Play();
    Frames(120); // two seconds: open and stopped
    EXPECT_FALSE(player.IsPlaying());
    // The angle may read back as 260 instead of -100. DeltaAngle gives the signed difference, so
    // both forms compare the same.
    EXPECT_NEAR(core::DeltaAngle(0, door->LocalEulerAngles().y), -100, 1e-3f);

    // How the race controller shows the gates closed again.
    player.SetNormalizedTime("FreeBeerGatesOpen", 0);
    player.Play("FreeBeerGatesOpen");
    // Writes the pose at the current time at once, without waiting for a frame. It has to come
    // before Stop, while the clip is playing.
    player.Sample();
    player.Stop();
    EXPECT_NEAR(core::DeltaAngle(0, door->LocalEulerAngles().y), 0, 1e-3f);
    // Ten more frames must leave the door shut, which shows that the stopped clip no longer writes
    // to it.
    Frames(10);
    EXPECT_NEAR(core::DeltaAngle(0, door->LocalEulerAngles().y), 0, 1e-3f);
    EXPECT_FALSE(player.IsPlaying());
}

// The curve runs from 10 to 50 in one second, so every target reads 20 after 0.25 s. A track
// without a channel writes the whole vector: those cases read y or z, where a write to x alone
// would go unnoticed otherwise. Values are not limited to the usual range of a colour or an alpha.
TEST_F(ClipPlayerTest, TracksReachAnyDescribedFloatVectorOrColourByPath) {
    struct Case {
        const char* path;
        const char* property;
        std::function<float(core::SceneObject&)> read;
    } cases[] = {
        {"", "Panel.anchoredPosition.x", [](core::SceneObject& o) { return o.GetComponent<Panel>()->anchoredPosition.x; }},
        {"", "Panel.anchoredPosition", [](core::SceneObject& o) { return o.GetComponent<Panel>()->anchoredPosition.y; }},
        {"", "Panel.color.a", [](core::SceneObject& o) { return o.GetComponent<Panel>()->color.a; }},
        {"", "Panel.alpha", [](core::SceneObject& o) { return o.GetComponent<Panel>()->alpha; }},
        {"", "Panel.style.width", [](core::SceneObject& o) { return o.GetComponent<Panel>()->style.width; }},
        {"Child", "Transform.localPosition.y",
         [](core::SceneObject& o) { return o.GetTransform().Find("Child")->LocalPosition().y; }},
        {"Child", "Transform.localScale", [](core::SceneObject& o) { return o.GetTransform().Find("Child")->LocalScale().z; }},
        {"Child", "Transform.localEulerAngles.z",
         [](core::SceneObject& o) { return o.GetTransform().Find("Child")->LocalEulerAngles().z; }},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.property);
        // Every case gets its own object, so a value left by an earlier track cannot pass for a
        // result.
        core::SceneObject& o = runtime.CreateObject("Ui" + std::to_string(n++));
        runtime.CreateObject("Child", &o.GetTransform());
        o.AddComponent<Panel>();
        ClipPlayer& player = o.AddComponent<ClipPlayer>();
        PropertyClip clip;
        clip.name = "Move";
        clip.tracks = {Track(k.path, k.property, Curve::Linear(0, 10, 1, 50))};
        player.AddClip(clip);
        player.Play("Move");
        player.Advance(0.25f);
        EXPECT_NEAR(k.read(o), 20, 1e-3f);
    }
    EXPECT_TRUE(log.Messages(core::LogLevel::Warning).empty());
}

// The player has to remember the angles it wrote for a transform instead of reading them back. A
// turn of 170 about X equals 10, 180, 180, for example, and putting a new y into that triple would
// give another rotation.
TEST_F(ClipPlayerTest, EulerTracksOfOneTransformKeepTheirOwnAngles) {
    // 170 degrees about X reads back from the rotation as another triple; the y track must not
    // undo what the x track wrote.
    PropertyClip flip;
    flip.name = "Flip";
    flip.tracks = {Track("LeftDoor", "Transform.localEulerAngles.x", Curve::Constant(170)),
                   Track("LeftDoor", "Transform.localEulerAngles.y", Curve::Linear(0, 0, 1, 30))};
    ClipPlayer& player = MakePlayer(flip);
    player.Play("Flip");
    player.Advance(0.5f);
    // A second step is needed, since by then the rotation written by the first could be read back.
    // The clock is at 0.75, so y is 30 * 0.75 = 22.5.
    player.Advance(0.25f);
    const core::Quat expected = core::EulerToQuat({170, 22.5f, 0});
    EXPECT_NEAR(std::fabs(glm::dot(player.GetTransform().Find("LeftDoor")->LocalRotation(), expected)), 1, 1e-5f);
}

// The cases fail at different points of resolving a path: the object, the component, the member,
// its type, its channel, and the form of the text itself. World position is refused although local
// position works.
TEST_F(ClipPlayerTest, ABadTrackIsReportedOnceAndTheRestOfTheClipStillPlays) {
    struct Case {
        const char* path;
        const char* property;
        const char* message;
    } cases[] = {
        {"Nowhere", "Transform.localPosition.x", "no object \"Nowhere\" below"},
        {"", "Image.color.a", "no component Image on"},
        {"", "Panel.size", "Member 'size' on target"},
        {"", "Panel.label", "Panel.label is not a float, vector or colour"},
        {"", "Panel.anchoredPosition.z", "Panel.anchoredPosition has no channel z"},
        {"LeftDoor", "Transform.position.x", "Transform has no animatable member"},
        {"", "alpha", "is not Component.member"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.property);
        log.Clear();
        PropertyClip clip;
        clip.name = "Mixed";
        // The bad track comes first, so the good one plays only if the player carries on after the
        // failure.
        clip.tracks = {Track(k.path, k.property, Curve::Constant(1)), Track("", "Panel.alpha", Curve::Linear(0, 0, 1, 1))};
        ClipPlayer& player = MakePlayer(clip);
        // Added after the clip but before Play, so the components a track names need not exist
        // when the clip is added.
        Panel& panel = player.GetSceneObject().AddComponent<Panel>();
        player.Play("Mixed");
        player.Advance(0.5f);
        player.Advance(0.25f);
        EXPECT_NEAR(panel.alpha, 0.75f, 1e-5f);
        const auto errors = log.Messages(core::LogLevel::Error);
        // Two steps were taken, but the track is reported once and not on every frame. ASSERT
        // guards the reads of the first entry below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("clip Mixed, track 0"));
        EXPECT_THAT(errors[0], HasSubstr(k.message));
    }
}

// All three events lie in a single step. Before each call the player must notice that it was
// stopped, so the Ping at 0.6 is dropped even though its time was passed.
TEST_F(ClipPlayerTest, AHandlerThatStopsThePlayerCutsOffTheStepsLaterEvents) {
    PropertyClip clip;
    clip.name = "Short";
    clip.length = 1;
    clip.events = {{0.2f, "Ping", {}}, {0.4f, "Halt", {}}, {0.6f, "Ping", {}}};
    ClipPlayer& player = MakePlayer(clip);
    Stopper& stopper = player.GetSceneObject().AddComponent<Stopper>();
    player.Play("Short");
    player.Advance(1.0f);
    EXPECT_EQ(probe->Count("Ping"), 1);
    EXPECT_EQ(stopper.calls, 1);
    EXPECT_FALSE(player.IsPlaying());
}

// Two different failures: Mumble has no receiver and gives one warning for its two events, while
// Say has one but lacks its argument and gives an error naming the method and the object.
TEST_F(ClipPlayerTest, AnEventWithoutAReceiverOrWithABadArgumentIsReported) {
    PropertyClip clip;
    clip.name = "Talk";
    clip.length = 1;
    clip.events = {{0.1f, "Mumble", {}}, {0.2f, "Say", {}}, {0.3f, "Mumble", {}}};
    ClipPlayer& player = MakePlayer(clip);
    player.Play("Talk");
    player.Advance(1);
    int mumbles = 0;
    // Counted by hand, because Contains tells only whether a message is there and not how often.
    for (const core::LogRecord& r : log.Records())
        if (r.level == core::LogLevel::Warning && r.message.find("no component takes the event Mumble") != std::string::npos) ++mumbles;
    EXPECT_EQ(mumbles, 1);
    EXPECT_FALSE(log.Contains("takes the event Say"));
    EXPECT_TRUE(log.Contains("event Say: Method 'Say' on target Gates (EventProbe): expects one argument", core::LogLevel::Error));
}

// Both players run the same clip through the same frames. Thirty frames of 1/60 s make 0.5 s of
// real time, which the unscaled player follows while the scaled one stays at 0.
TEST_F(ClipPlayerTest, ScaledTimeStopsUnderTimeScaleZeroAndRealTimeDoesNot) {
    PropertyClip clip;
    clip.name = "Fade";
    clip.tracks = {Track("", "Transform.localPosition.x", Curve::Linear(0, 0, 1, 1))};
    ClipPlayer& scaled = MakePlayer(clip);
    core::SceneObject& other = runtime.CreateObject("Other");
    ClipPlayer& real = other.AddComponent<ClipPlayer>();
    real.unscaledTime = true;
    real.AddClip(clip);
    scaled.Play("Fade");
    real.Play("Fade");
    core::Time::SetTimeScale(0);
    Frames(30);
    // The time scale is shared by everything in the process, so it goes back to 1 before the
    // checks and later tests run at normal speed.
    core::Time::SetTimeScale(1);
    EXPECT_NEAR(scaled.GetTime("Fade"), 0, 1e-6f);
    EXPECT_NEAR(real.GetTime("Fade"), 0.5f, 1e-4f);
    EXPECT_NEAR(other.GetTransform().LocalPosition().x, 0.5f, 1e-4f);
}

// Asking for an unknown clip twice gives one warning and leaves the player idle. The second half
// shows that a player runs one clip at a time.
TEST_F(ClipPlayerTest, PlayingAnUnknownClipIsReportedAndPlaysNothing) {
    PropertyClip clip;
    clip.name = "Known";
    ClipPlayer& player = MakePlayer(clip);
    player.Play("Unknown");
    player.Play("Unknown");
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(log.Messages(core::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("ClipPlayer on Gates has no clip Unknown to play", core::LogLevel::Warning));
    // Playing another clip stops the one that plays.
    PropertyClip second;
    second.name = "Second";
    second.length = 2;
    player.AddClip(second);
    player.Play("Known");
    player.Play("Second");
    EXPECT_FALSE(player.IsPlaying("Known"));
    EXPECT_TRUE(player.IsPlaying("Second"));
}

} // namespace
} // namespace lurch::engine::animation::testing
