/*
 * Prints traces of a puppet through killing and revival, lying on his back, teleporting, a NaN
 * velocity, fast arm swings, a hard hit and a long scene run. The tests before the last build a
 * runner through the fixture, let him settle, then disturb or drive him and print measurements.
 * Several share Report, which thins the output to state changes and regular samples. The last test
 * loads a scene file and drives its own runtime. Its check that the scene loaded is the one
 * assertion here; everything else has to be read from the output.
 */
#include <cstdio>

#include "engine/physics/Physics.h"
#include "tests/engine/puppet/PuppetFixture.h"

namespace lurch::engine::puppet::testing {
namespace {

class Explore2 : public PuppetFixture {};

// The caller owns both counters: `frame` must grow by one per call for the printed time to be
// right, and `last` holds the state printed most recently. Starting `last` at -1 forces a line on
// the first call.
void Report(Runner& r, int frame, int& last) {
    int s = int(r.balance().GetState());
    if (s != last || frame % 30 == 0) {
        // Copying the clip name into a string gives printf a terminated buffer, and that temporary
        // lives until the call returns. A runner without an animator prints a dash.
        std::printf("t=%.2f state %d alive %d hips (%.2f %.2f %.2f) off %.3f avg %.2f pin0 %.2f mus1 %.2f fall %d anim %s\n", frame / 60.0,
                    s, r.puppet().IsAlive(), r.HipsPosition().x, r.HipsPosition().y, r.HipsPosition().z, r.Offset("hips"),
                    r.puppet().AverageSpeed(), r.puppet().AppliedPin(0), r.puppet().AppliedMuscle(1), r.parts.fall->Enabled(),
                    r.animator ? std::string(r.animator->GetCurrentStateInfo(11).name).c_str() : "-");
        last = s;
    }
}

TEST_F(Explore2, KillAndAlive) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Walk();
    Simulate(1);
    r.puppet().Kill();
    // Both phases share these, so time 0 is the kill and the revival comes at about 6 s.
    int frame = 0, last = -1;
    Simulate(6, [&] { Report(r, ++frame, last); return true; });
    r.puppet().SetState(PuppetState::Alive);
    Simulate(6, [&] { Report(r, ++frame, last); return true; });
    std::printf("lose %d regain %d\n", r.loseBalanceEvents, r.regainBalanceEvents);
}

TEST_F(Explore2, LayFaceUp) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    // Lay him on his back: every body turned -90 degrees about X around a point on the ground.
    const Quat turn = glm::angleAxis(-90 * core::DEG2RAD, Vec3(1, 0, 0));
    // Added after the turn, which is about the world origin, so it only lifts the lying body 0.15
    // off the ground.
    const Vec3 pivot(0, 0.15f, 0);
    for (physics::Rigidbody* b : r.puppet().Rigidbodies()) {
        core::Transform& t = b->GetTransform();
        // Turning every body about the same point keeps their relative poses, so the joints are
        // not stretched. A body at (0, 1, 0) lands at (0, 0.15, -1), and his forward +Z now points
        // up.
        t.SetPositionAndRotation(pivot + turn * (t.Position() - Vec3(0, 0, 0)) , turn * t.Rotation());
        // Drops the motion left over from standing, which no longer fits the new pose.
        b->ResetVelocity();
    }
    // No contact knocked him over, so the fallen state is set by hand.
    r.balance().SetState(BehaviourPuppet::State::Unpinned);
    int frame = 0, last = -1;
    Simulate(8, [&] { Report(r, ++frame, last); return true; });
    std::printf("lose %d regain %d facedown %d model fwd %.2f %.2f %.2f\n", r.loseBalanceEvents, r.regainBalanceEvents,
                r.balance().LastGetUpFaceDown(), r.model->GetTransform().Forward().x, r.model->GetTransform().Forward().y,
                r.model->GetTransform().Forward().z);
}

TEST_F(Explore2, Teleport) {
    Runner& r = MakeRunner();
    Simulate(1);
    std::vector<Vec3> before;
    // Relies on Rigidbodies() keeping its order, since the loop below pairs old and new positions
    // by index.
    for (auto* b : r.puppet().Rigidbodies()) before.push_back(b->Position());
    const Quat turn = glm::angleAxis(120 * core::DEG2RAD, Vec3(0, 1, 0));
    r.puppet().Teleport(Vec3(20, 0, -7), turn);
    float worst = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // The expected place is the old one turned about the origin, then shifted. With 120
        // degrees about Y, (0, 1, 1) becomes about (0.87, 1, -0.5) and ends at (20.87, 1, -7.5).
        // No frame has run since the teleport, so the error measures the move alone.
        Vec3 expected = Vec3(20, 0, -7) + turn * (before[i] - Vec3(0));
        worst = std::max(worst, glm::length(r.puppet().Rigidbodies()[i]->Position() - expected));
    }
    std::printf("rigid error %.5f\n", worst);
    int frame = 0, last = -1;
    float off = 0;
    // Frames run from here on, so this shows whether the jump itself tears the hips away from
    // their target.
    Simulate(3, [&] { Report(r, ++frame, last); off = std::max(off, r.Offset("hips")); return true; });
    std::printf("max hips off %.3f lose %d\n", off, r.loseBalanceEvents);
}

TEST_F(Explore2, NaN) {
    Runner& r = MakeRunner();
    Simulate(1);
    // One scalar fills all three components, so the whole velocity is NaN. Joints can spread it
    // from this arm to the rest of the body.
    r.Body("leftLowerArm").SetVelocity(Vec3(std::nanf("")));
    int frame = 0, last = -1;
    // Checked on every callback, so the printed frames show how long the bad values last, even
    // when Report stays silent.
    Simulate(2, [&] { Report(r, ++frame, last); if (!r.Sound()) std::printf("unsound at %d\n", frame); return true; });
    std::printf("recoveries %d lose %d\n", r.puppet().Recoveries(), r.loseBalanceEvents);
    for (auto& m : log.Messages(core::LogLevel::Warning)) std::printf("log: %s\n", m.c_str());
}

} // namespace
} // namespace lurch::engine::puppet::testing
namespace lurch::engine::puppet::testing {
namespace {
TEST_F(Explore2, ArmAngles) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Run();
    Simulate(1);
    const Puppet& p = r.puppet();
    int frame = 0;
    Simulate(1.5, [&] {
        ++frame;
        // Samples every fourth frame, about 15 lines a second.
        if (frame % 4) return true;
        for (const char* name : {"leftUpperArm", "leftLowerLeg"}) {
            int i = p.MuscleIndex(name);
            const Muscle& m = p.muscles[size_t(i)];
            const Muscle& parent = p.muscles[size_t(m.parent)];
            // Multiplying by the parent's inverse leaves the rotation relative to the parent, so
            // his heading and lean drop out and the animated and simulated limbs can be compared.
            // Both muscles named above need a valid parent index.
            const Quat animated = glm::inverse(parent.target->Rotation()) * m.target->Rotation();
            const Quat simulated = glm::inverse(parent.rigidbody->Rotation()) * m.rigidbody->Rotation();
            Vec3 ea = glm::degrees(glm::eulerAngles(animated));
            Vec3 es = glm::degrees(glm::eulerAngles(simulated));
            // Where the limb's own down axis points, seen from the parent. Hanging straight gives
            // y = -1 and a swing of 0 degrees; level gives y = 0 and 90 degrees.
            Vec3 down = animated * Vec3(0, -1, 0);
            // The clamp matters because rounding can push the value just past 1, where acos
            // returns NaN.
            std::printf("%s anim (%.0f %.0f %.0f) sim (%.0f %.0f %.0f) swing %.0f | ", name, ea.x, ea.y, ea.z, es.x, es.y, es.z,
                        glm::degrees(std::acos(glm::clamp(-down.y, -1.f, 1.f))));
        }
        std::printf("\n");
        return true;
    });
}
} // namespace
} // namespace lurch::engine::puppet::testing
namespace lurch::engine::puppet::testing {
namespace {
// Follows one arm frame by frame during a run, to show how far the simulated arm trails the
// animation and how that relates to the animation's speed.
TEST_F(Explore2, ArmLag) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Run();
    Simulate(1);
    Puppet& p = r.puppet();
    int frame = 0;
    int i = p.MuscleIndex("leftUpperArm");
    Quat prev = core::IdentityQuat();
    Simulate(1.0, [&] {
        ++frame;
        const Muscle& m = p.muscles[size_t(i)];
        const Muscle& parent = p.muscles[size_t(m.parent)];
        const Quat animated = glm::inverse(parent.target->Rotation()) * m.target->Rotation();
        const Quat simulated = glm::inverse(parent.rigidbody->Rotation()) * m.rigidbody->Rotation();
        // The rotation left between the two poses, as a single angle. It is normalized because
        // angle() expects a unit quaternion.
        float err = glm::degrees(glm::angle(glm::normalize(glm::inverse(animated) * simulated)));
        // Change since the previous frame times 60 frames a second: 3 degrees in one frame is 180
        // deg/s.
        float speed = glm::degrees(glm::angle(glm::normalize(glm::inverse(prev) * animated))) * 60;
        prev = animated;
        // Unlike `err`, this includes the chest's own error. A large world error beside a small
        // `err` means the chest is lagging and the arm merely follows it.
        float worldErr = glm::degrees(glm::angle(glm::normalize(glm::inverse(m.target->Rotation()) * m.rigidbody->Rotation())));
        float chestErr = glm::degrees(glm::angle(glm::normalize(glm::inverse(parent.target->Rotation()) * parent.rigidbody->Rotation())));
        std::printf("f%d err %.1f world %.1f chestErr %.1f animSpeed %.0f deg/s mus %.2f pin %.2f\n", frame, err, worldErr, chestErr, speed,
                    p.AppliedMuscle(i), p.AppliedPin(i));
        return true;
    });
}
} // namespace
} // namespace lurch::engine::puppet::testing
namespace lurch::engine::puppet::testing {
namespace {
TEST_F(Explore2, HipsHit) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    auto& hips = r.Body("hips");
    const Vec3 at = r.HipsPosition();
    // With the hips at (0, 1, 0) this is (0, 0.4, 1), so the force below is (0, 4000, 10000):
    // mostly forward and somewhat up.
    const Vec3 push = at - Vec3(0, 0.6f, -1);
    // Calls the puppet directly for muscle 0, without a collision, so the trace shows the response
    // to one known hit.
    r.puppet().OnMuscleHit(0, 50, push * 10000.0f, at);
    for (int i = 0; i < 10; ++i) {
        // Steps the runtime directly, one frame per printed line, since the interesting part is
        // over within a few frames.
        runtime.Frame(FRAME);
        std::printf("f%d v (%.2f %.2f %.2f) pos (%.2f %.2f %.2f) pin0 %.2f applied %.2f state %d\n", i, hips.Velocity().x, hips.Velocity().y,
                    hips.Velocity().z, hips.Position().x, hips.Position().y, hips.Position().z, r.puppet().PinMultiplier(0),
                    r.puppet().AppliedPin(0), int(r.balance().GetState()));
    }
}
} // namespace
} // namespace lurch::engine::puppet::testing
namespace lurch::engine::puppet::testing {
namespace {
TEST_F(Explore2, Speeds) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Walk();
    // Three seconds let the gait change settle, because the speed is read only once at the end.
    Simulate(3);
    std::printf("walk animated speed %.2f\n", r.puppet().AnimatedSpeed());
    r.Run();
    Simulate(3);
    std::printf("run animated speed %.2f\n", r.puppet().AnimatedSpeed());
}
} // namespace
} // namespace lurch::engine::puppet::testing
namespace lurch::engine::puppet::testing {
namespace {
// Revives a dead runner and moves him in the same step, after nine seconds of walking and running,
// to watch him get up at the new place.
TEST_F(Explore2, RespawnGetUp) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Walk();
    Simulate(5);
    r.Run();
    Simulate(4);
    r.puppet().Kill();
    Simulate(2);
    r.puppet().SetState(PuppetState::Alive);
    // No frame runs between the revival and the teleport, so he is never simulated alive at the
    // old place.
    r.puppet().Teleport(Vec3(0, 0, -1), core::IdentityQuat());
    int frame = 0, last = -1;
    Simulate(4, [&] {
        ++frame;
        // Ten extra samples a second while he gets up, on top of what Report prints.
        if (r.balance().GetState() == BehaviourPuppet::State::GetUp && frame % 6 == 0) {
            std::printf("   hips off %.2f head off %.2f tilt-ish pin0 %.2f\n", r.Offset("hips"), r.Offset("head"), r.puppet().AppliedPin(0));
        }
        Report(r, frame, last);
        return true;
    });
}
} // namespace
} // namespace lurch::engine::puppet::testing
#include "engine/animation/AnimationTypes.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/puppet/PuppetTypes.h"
#include "engine/puppet/RagdollRig.h"
#include "engine/render/RenderTypes.h"
namespace lurch::engine::puppet::testing {
namespace {
TEST(Explore3, Sandbox) {
    // Registration precedes LoadScene, which needs the type names to build the components listed
    // in the file.
    physics::RegisterPhysicsTypes();
    animation::RegisterAnimationTypes();
    render::RegisterRenderTypes();
    RegisterPuppetTypes();
    // The scene path below is relative and resolves against this root, so the test does not depend
    // on the working directory.
    core::ContentRoot::Set(LURCH_SOURCE_DIR);
    core::Runtime runtime;
    // Declared after the runtime it is attached to, so it is destroyed first.
    physics::PhysicsWorld world(runtime);
    auto loaded = runtime.Scenes().LoadScene("content/scenes/body_sandbox.json");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    RagdollParts parts;
    for (int i = 0; i < 20 * 60; ++i) {
        runtime.Frame(1.0 / 60.0);
        // Fetched once, after the first frame, and before the print below, which already uses the
        // parts when i is 0.
        if (i == 0) parts = runtime.Find("Runner")->GetComponent<RagdollRig>()->Parts();
        // One line a second up to 16 s, then ten a second for the rest of the 20 s run.
        if ((i > 16 * 60 && i % 6 == 0) || i % 60 == 0) {
            // Body and muscle indices match, so Body(0) is compared with the target of muscles[0],
            // and Body(2) with that of muscles[2].
            auto* hips = parts.puppet->Body(0);
            auto* model = parts.puppet->targetRoot.Get();
            std::printf("t=%.2f state %d alive %d hips (%.2f %.2f %.2f) model (%.2f %.2f %.2f) off %.2f head off %.2f pin0 %.2f\n", i / 60.0,
                        int(parts.balance->GetState()), parts.puppet->IsAlive(), hips->Position().x, hips->Position().y, hips->Position().z,
                        model->Position().x, model->Position().y, model->Position().z,
                        glm::length(hips->Position() - parts.puppet->muscles[0].target->Position()),
                        glm::length(parts.puppet->Body(2)->Position() - parts.puppet->muscles[2].target->Position()), parts.puppet->AppliedPin(0));
        }
    }
}
} // namespace
} // namespace lurch::engine::puppet::testing
