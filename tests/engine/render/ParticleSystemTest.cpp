// Particle systems on the CPU, headless: how many are born by rate and bursts, how long they
// live, how they move and change over their lives, the alive and emitting queries with child
// systems, and the same particles from the same seed at any frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace lurch::engine::render {
namespace {

using core::Color;
using core::Vec3;
// One sixtieth of a second, as the step counts below rely on: 30 steps are half a second, 60 a
// whole one.
constexpr float STEP = ParticleSystem::STEP;

// Needs no renderer: most tests advance a system by hand with Steps and read its particles back,
// while the seed test runs whole frames on runtimes of its own.
class Particles : public ::testing::Test {
protected:
    // A system whose fields are set before it wakes, as a scene file's are; by default a
    // still, long-lived point emitter that emits nothing.
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setup, core::Transform* parent = nullptr,
                         const char* name = "Effect") {
        // Waking waits for EndBatch, so playOnAwake, the seed and the bursts are read as setup
        // left them. Without the batch the system could wake with its defaults.
        runtime.BeginBatch();
        auto& system = runtime.CreateObject(name, parent).AddComponent<ParticleSystem>();
        system.seed = 7;
        system.rateOverTime = 0;
        system.startLifetime = {10, 10};
        system.startSpeed = {0, 0};
        system.shape.type = ParticleShapeType::Point;
        // Comes after the quiet defaults so that a test overrides just what it is about. The
        // ten-second lifetime matters to the counting tests: nothing dies while they count births.
        setup(system);
        runtime.EndBatch();
        return system;
    }
    // Whole steps of simulation, as frames of STEP would give.
    static void Steps(ParticleSystem& system, int count) {
        // Advances this one system. Children are not stepped along with it, which is why the
        // child-system test steps each one separately.
        for (int i = 0; i < count; ++i) system.Simulate(STEP);
    }

    core::Runtime runtime;
};

TEST_F(Particles, RateAndBurstsEmitTheirCountsOverFixedSteps) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem&)> setup;
        // Number of whole steps to run before counting, at 60 to the second.
        int steps;
        int expected;
    };
    // Burst fields are time, count, cycles and interval. With {0, 5, 3, 0.25}, cycles fall at 0,
    // 0.25 and 0.5 s, so 24 steps (0.4 s) have passed two of them: 10 particles. The looping
    // second runs 150 steps, 2.5 s, and fires at 0, 1 and 2 s: 3 x 4 = 12. Zero cycles repeat
    // without a set end: held to one per millisecond, 29 steps (0.483 s) pass the cycles at 0 to
    // 483 ms, which makes 484. That case raises maxParticles so the cap does not hide the count.
    const Case cases[] = {
        {"10 a second for a one-second loop", [](ParticleSystem& s) { s.rateOverTime = 10, s.duration = 1, s.looping = false; }, 120, 10},
        {"30 a second, half a second in", [](ParticleSystem& s) { s.rateOverTime = 30; }, 30, 15},
        {"a burst on the first step", [](ParticleSystem& s) { s.bursts = {{0, 12, 1, 0}}; }, 1, 12},
        {"three cycles a quarter second apart, 0.4 s in", [](ParticleSystem& s) { s.bursts = {{0, 5, 3, 0.25f}}; }, 24, 10},
        {"three cycles, all passed", [](ParticleSystem& s) { s.bursts = {{0, 5, 3, 0.25f}}; }, 60, 15},
        {"a burst each loop of a looping second", [](ParticleSystem& s) { s.duration = 1, s.bursts = {{0, 4, 1, 0}}; }, 150, 12},
        {"bursts past the end of the loop never come", [](ParticleSystem& s) { s.duration = 1, s.looping = false, s.bursts = {{1.5f, 9, 1, 0}}; }, 180, 0},
        {"a start delay shifts a one-second loop", [](ParticleSystem& s) { s.rateOverTime = 10, s.duration = 1, s.looping = false, s.startDelay = 0.5f; }, 120, 10},
        {"a hair-thin interval is held to a thousandth of a second",
         [](ParticleSystem& s) { s.maxParticles = 5000, s.bursts = {{0, 1, 0, 1e-9f}}; }, 29, 484},
        {"no more than maxParticles", [](ParticleSystem& s) { s.maxParticles = 7, s.bursts = {{0, 20, 1, 0}}; }, 3, 7},
        {"not playing on awake", [](ParticleSystem& s) { s.playOnAwake = false, s.rateOverTime = 50; }, 60, 0},
    };
    // A fresh system per case; earlier ones stay in the runtime but stand still, since nothing
    // steps them.
    for (const Case& c : cases) {
        ParticleSystem& system = Make(c.setup);
        Steps(system, c.steps);
        EXPECT_EQ(system.ParticleCount(), c.expected) << c.what;
    }
    // The delay only shifts the loop: half a second in, nothing yet.
    ParticleSystem& delayed = Make([](ParticleSystem& s) { s.rateOverTime = 10, s.startDelay = 0.5f; });
    // These 30 steps use up the half-second delay. The next 30 are the first half second of
    // emission, 10 x 0.5 = 5.
    Steps(delayed, 30);
    EXPECT_EQ(delayed.ParticleCount(), 0);
    Steps(delayed, 30);
    EXPECT_EQ(delayed.ParticleCount(), 5);
}

TEST_F(Particles, EachLivesItsLifetimeToTheStep) {
    ParticleSystem& fixed = Make([](ParticleSystem& s) { s.startLifetime = {0.5f, 0.5f}, s.bursts = {{0, 12, 1, 0}}; });
    Steps(fixed, 1); // born at the end of the first step
    Steps(fixed, 29);
    EXPECT_EQ(fixed.ParticleCount(), 12) << "29 steps old: not yet half a second";
    Steps(fixed, 1);
    EXPECT_EQ(fixed.ParticleCount(), 0) << "30 steps: half a second, gone";

    ParticleSystem& ranged = Make([](ParticleSystem& s) { s.startLifetime = {0.2f, 0.6f}, s.bursts = {{0, 200, 1, 0}}; });
    int last = 200;
    bool someEarly = false;
    // 40 steps are about 0.67 s, enough for the longest life of 0.6 s plus the step of the birth.
    for (int i = 0; i < 40; ++i) {
        Steps(ranged, 1);
        EXPECT_LE(ranged.ParticleCount(), last) << "nobody is born after the burst";
        // A count strictly between 0 and 200 means some have died while others live on, which a
        // single shared lifetime could not produce.
        if (i > 1 && ranged.ParticleCount() < 200 && ranged.ParticleCount() > 0) someEarly = true;
        last = ranged.ParticleCount();
        // Expired particles are removed within the step that ages them, so a caller does not see
        // one at or past its lifetime.
        for (const Particle& p : ranged.Particles()) EXPECT_LT(p.age, p.lifetime);
    }
    EXPECT_TRUE(someEarly) << "lifetimes are spread over the range";
    EXPECT_EQ(ranged.ParticleCount(), 0) << "the longest life is 0.6 s";
}

TEST_F(Particles, GravityDragAndColourAndSizeOverLifeFollowTheirNumbers) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.startLifetime = {1, 1};
        s.bursts = {{0, 1, 1, 0}};
        s.startSize = {0.4f, 0.4f};
        s.startColor = {{0.5f, 1, 1, 1}, {0.5f, 1, 1, 1}, {}};
        s.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
        s.sizeOverLifetime.keys = {{0, 0.5f}, {0.5f, 2}, {1, 0}};
        s.gravity = 1;
    });
    // The first step gives birth at age 0 and the other 15 age the particle by 15/60 = 0.25 s, a
    // quarter of its one-second life.
    Steps(system, 1 + 15); // a quarter of its life
    ASSERT_EQ(system.ParticleCount(), 1);
    const Particle& p = system.Particles()[0];
    EXPECT_NEAR(p.age, 0.25f, 1e-5f);
    const Color c = system.ColorOf(p);
    // The start colour is multiplied by the gradient. A quarter of the way from (1, 1, 1, 1) to
    // (1, 0, 0, 0) is (1, 0.75, 0.75, 0.75), so red is 0.5 x 1 and green 1 x 0.75.
    EXPECT_NEAR(c.r, 0.5f, 1e-4f) << "its own colour, tinted";
    EXPECT_NEAR(c.g, 0.75f, 1e-4f);
    EXPECT_NEAR(c.a, 0.75f, 1e-4f);
    // The size curve is a factor on the start size. At 0.25 it is halfway between the keys at 0
    // and 0.5, so 1.25, giving 0.4 x 1.25 = 0.5.
    EXPECT_NEAR(system.SizeOf(p), 0.4f * 1.25f, 1e-4f) << "halfway from 0.5 to 2";
    // The gravity field is a multiple of 9.81 downwards, not an acceleration: 1 for a quarter
    // second gives about -2.45.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.25f, 1e-3f);

    ParticleSystem& slowed = Make([](ParticleSystem& s) {
        s.bursts = {{0, 1, 1, 0}};
        s.startSpeed = {4, 4};
        s.drag = 2;
    });
    Steps(slowed, 1 + 60);
    ASSERT_EQ(slowed.ParticleCount(), 1);
    // Drag is exponential decay: after one second at drag 2, speed 4 falls to 4 x e^-2, about
    // 0.54. The tolerance is tight enough to reject a plain 1 - drag x STEP factor per step, which
    // would end about 0.02 lower.
    EXPECT_NEAR(glm::length(slowed.Particles()[0].velocity), 4 * std::exp(-2.0f), 1e-3f);
}

TEST_F(Particles, ShapesPlaceAndAimTheirParticlesFromTheEmitter) {
    core::SceneObject& holder = runtime.CreateObject("Holder");
    holder.GetTransform().SetPosition({5, 1, -2});
    holder.GetTransform().SetEulerAngles({90, 0, 0}); // its up is the world's +z
    // Makes an emitter under the turned holder and returns a pointer to it; the runtime owns the
    // system, so it outlives the lambda.
    auto burst = [&](ParticleShapeType type) {
        ParticleSystem& s = Make(
            [type](ParticleSystem& p) {
                p.shape = {type, 0.5f, 20};
                p.startSpeed = {3, 3};
            },
            &holder.GetTransform());
        // Zeroing the local pose puts the emitter exactly on the holder, so the checks can use the
        // holder's centre and up.
        s.GetTransform().SetLocalPosition(Vec3(0.0f));
        s.GetTransform().SetLocalRotation(core::IdentityQuat());
        // Emits at once without a step, so positions and velocities are still those of birth.
        s.Emit(300);
        return &s;
    };
    const Vec3 centre(5, 1, -2);
    for (const Particle& p : burst(ParticleShapeType::Point)->Particles()) {
        // The shape carries a radius of 0.5 here too, and a point has to ignore it.
        EXPECT_LT(glm::length(p.position - centre), 1e-4f);
        EXPECT_NEAR(glm::length(p.velocity), 3, 1e-4f);
    }
    for (const Particle& p : burst(ParticleShapeType::Sphere)->Particles()) {
        EXPECT_LE(glm::length(p.position - centre), 0.5f + 1e-4f);
        // Position from the centre and velocity must not oppose each other. The small negative
        // allowance covers rounding for particles born close to the centre.
        EXPECT_GE(glm::dot(p.position - centre, p.velocity), -1e-4f) << "outwards";
    }
    float widest = 0;
    for (const Particle& p : burst(ParticleShapeType::Cone)->Particles()) {
        EXPECT_NEAR(p.position.z, centre.z, 1e-4f) << "on the disc across the emitter's up";
        // The emitter's up is the world's +z and the speed is 3, so velocity.z / 3 is the cosine
        // of the angle off the axis. Clamping matters because rounding could push it just past 1,
        // where acos gives NaN.
        const float angle = std::acos(std::clamp(p.velocity.z / 3, -1.0f, 1.0f)) * core::RAD2DEG;
        EXPECT_LE(angle, 20.01f);
        widest = std::max(widest, angle);
    }
    // Guards against a cone that passes the upper limit simply by firing everything near its axis.
    EXPECT_GT(widest, 15) << "the cone is filled out to its angle";
}

TEST_F(Particles, AliveWhileEmittingOrWithParticlesAndStopLetsTheAirborneLive) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.duration = 1;
        s.looping = false;
        s.startLifetime = {0.5f, 0.5f};
        s.bursts = {{0, 3, 1, 0}};
    });
    EXPECT_TRUE(system.IsEmitting());
    // 0.75 s in: the burst of the first step has outlived its half second, but the one-second loop
    // is still running, so a system with no particles still counts as alive.
    Steps(system, 45);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsEmitting()) << "its loop lasts a second";
    EXPECT_TRUE(system.IsAlive());
    Steps(system, 15);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_FALSE(system.IsAlive());

    // Play on a finished system starts its clock again from zero, which is what lets the burst at
    // time 0 fire once more.
    system.Play();
    Steps(system, 1);
    EXPECT_EQ(system.ParticleCount(), 3) << "a new play fires the bursts again";
    // Stop ends emission and leaves the three particles, so IsAlive holds until 30 more steps have
    // used up their half-second lives. Clear, below, removes particles straight away.
    system.Stop();
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive()) << "the particles in the air";
    Steps(system, 30);
    EXPECT_FALSE(system.IsAlive());

    system.Play();
    Steps(system, 1);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(Particles, ChildSystemsKeepTheParentAliveAndFollowItsPlayAndStop) {
    ParticleSystem& parent = Make([](ParticleSystem& s) { s.duration = 0.1f, s.looping = false; });
    ParticleSystem& child = Make(
        [](ParticleSystem& s) { s.startLifetime = {1, 1}, s.bursts = {{0, 2, 1, 0}}, s.duration = 0.1f, s.looping = false; },
        &parent.GetTransform(), "Sparks");
    ParticleSystem& grandchild = Make([](ParticleSystem& s) { s.playOnAwake = false, s.rateOverTime = 60; },
                                      &child.GetTransform(), "Smoke");
    // The parent has one direct child, so a count of two shows that grandchildren are included.
    ASSERT_EQ(parent.ChildSystems().size(), 2u);
    // Half a second is well past both 0.1 s loops, but the child's two particles live a full
    // second and are still in the air.
    Steps(parent, 30);
    Steps(child, 30);
    EXPECT_FALSE(parent.IsAlive(false)) << "its own emission ended and it has no particles";
    EXPECT_TRUE(parent.IsAlive()) << "its child's particles live on";

    parent.Play(); // reaches the grandchild that did not play on its own
    EXPECT_TRUE(grandchild.IsEmitting());
    // 60 a second over 10 steps gives one birth a step.
    Steps(grandchild, 10);
    EXPECT_EQ(grandchild.ParticleCount(), 10);
    parent.Stop();
    EXPECT_FALSE(grandchild.IsEmitting());
    // Stop has already ended emission through the whole tree and Clear empties it, and both are
    // needed before the parent stops being alive.
    parent.Clear();
    EXPECT_EQ(child.ParticleCount() + grandchild.ParticleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());

    // A child on an inactive object is not counted.
    child.Emit(1);
    EXPECT_TRUE(parent.IsAlive());
    child.GetSceneObject().SetActive(false);
    EXPECT_FALSE(parent.IsAlive());
}

TEST_F(Particles, TheSameSeedGivesTheSameParticlesAtAnyFrameRate) {
    auto setup = [](ParticleSystem& s) {
        s.rateOverTime = 40;
        s.bursts = {{0, 25, 1, 0}};
        s.startLifetime = {0.5f, 1.5f};
        s.startSpeed = {1, 4};
        s.startSize = {0.1f, 0.3f};
        s.startColor.palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        s.shape = {ParticleShapeType::Cone, 0.3f, 35};
        s.gravity = 0.5f;
    };
    // Runs two seconds of frames on a runtime of its own and returns the particles by value. The
    // copy is needed because the system is destroyed with its runtime when the lambda returns.
    auto run = [&](double frame, uint32_t seed) {
        core::Runtime own; // current while it lives
        own.BeginBatch();
        auto& s = own.CreateObject("Fountain").AddComponent<ParticleSystem>();
        setup(s);
        s.seed = seed;
        own.EndBatch();
        // The 1e-9 keeps rounding in the summed time from letting in one frame too many when t
        // ends a hair below 2.
        for (double t = 0; t < 2.0 - 1e-9; t += frame) own.Frame(frame);
        return s.Particles();
    };
    const std::vector<Particle> reference = run(1.0 / 60, 11);
    // Makes sure there is something to compare, as two empty lists would match at any rate.
    ASSERT_GT(reference.size(), 30u);
    // A frame of 1/30 holds two steps and one of 1/120 only half a step, so the system has to
    // carry left-over time between frames for both to reach the same 120 steps.
    for (double frame : {1.0 / 30, 1.0 / 120}) {
        const std::vector<Particle> other = run(frame, 11);
        ASSERT_EQ(other.size(), reference.size()) << "frame " << frame;
        for (size_t i = 0; i < reference.size(); ++i) {
            // Exact equality, with no tolerance: the same steps with the same random draws must
            // give the same bits.
            EXPECT_EQ(other[i].position, reference[i].position) << i;
            EXPECT_EQ(other[i].color, reference[i].color) << i;
        }
    }
    const std::vector<Particle> reseeded = run(1.0 / 60, 12);
    // The size comparison comes first, so reseeded[0] is read only once the list is known to be as
    // long as the reference.
    EXPECT_FALSE(reseeded.size() == reference.size() && reseeded[0].position == reference[0].position);

    // Seed 0 takes its seed from the run's generator: a run seeded the same is the same again.
    core::Random::Global().Seed(99);
    const std::vector<Particle> first = run(1.0 / 60, 0);
    // The generator is put back to the same state before the second run; otherwise that run would
    // draw a different seed.
    core::Random::Global().Seed(99);
    const std::vector<Particle> second = run(1.0 / 60, 0);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(first.back().position, second.back().position);
}

} // namespace
} // namespace lurch::engine::render
