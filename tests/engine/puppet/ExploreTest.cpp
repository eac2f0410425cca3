/*
 * Prints how a simulated runner behaves, first while walking and then when a heavy box strikes
 * him. Both tests build a runner, let him settle for half a second, and sample his state from a
 * callback during Simulate. The test bodies assert nothing themselves, so their result is the
 * printed trace, followed by the warnings that were logged.
 */
#include <cstdio>

#include "tests/engine/puppet/PuppetFixture.h"

namespace lurch::engine::puppet::testing {
namespace {

class Explore : public PuppetFixture {};

TEST_F(Explore, Walk) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Walk();
    float worst = 0;
    int frame = 0;
    Simulate(10, [&] {
        // Updated on every callback, so a short spike between two printed lines still shows in the
        // final figure.
        worst = std::max(worst, r.Offset("hips"));
        if (++frame % 60 == 0)
            std::printf("t=%.1f hips off %.3f head off %.3f state %d model %.2f %.2f %.2f\n", frame / 60.0, r.Offset("hips"),
                        r.Offset("head"), int(r.balance().GetState()), r.model->GetTransform().Position().x,
                        r.model->GetTransform().Position().y, r.model->GetTransform().Position().z);
        return true;
    });
    std::printf("worst %.3f lose %d\n", worst, r.loseBalanceEvents);
    for (auto& m : log.Messages(core::LogLevel::Warning)) std::printf("log: %s\n", m.c_str());
}

} // namespace
} // namespace lurch::engine::puppet::testing

namespace lurch::engine::puppet::testing {
namespace {

// Sits on the box, so contacts are reported from the box's side, with the object it struck.
class Spy : public core::Component {
public:
    void OnCollisionEnter(const core::Collision& c) override {
        std::printf("  box hit %s impulse %.1f (|%.1f|)\n", c.sceneObject->Name().c_str(), c.impulse.x, glm::length(c.impulse));
    }
};

TEST_F(Explore, BoxHit) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    SceneObject& box = Crate("box", Vec3(3, 1.2f, 0), Vec3(0.6f), 40);
    box.GetComponent<physics::Rigidbody>()->SetUseGravity(false);
    // Without gravity it keeps its height. Its front face starts at x = 2.7 and covers that in
    // about 0.34 s, so the hit falls within the first 40 frames, which are printed one by one.
    box.GetComponent<physics::Rigidbody>()->SetVelocity(Vec3(-8, 0, 0));
    box.AddComponent<Spy>();
    int frame = 0;
    // Matches no state as long as none has the value -1, so the first callback prints the starting
    // state.
    int last = -1;
    Simulate(12, [&] {
        ++frame;
        int s = int(r.balance().GetState());
        float minPin = 1;
        // The weakest pin of all muscles, so one muscle letting go is enough to show.
        for (int i = 0; i < r.puppet().MuscleCount(); ++i) minPin = std::min(minPin, r.puppet().PinMultiplier(i));
        if (frame < 40) std::printf("   f%d minPin %.2f chest off %.2f\n", frame, minPin, r.Offset("chest"));
        // A state change prints at once; otherwise there is a line every half second.
        if (s != last || frame % 30 == 0) {
            std::printf("t=%.2f state %d hips (%.2f %.2f %.2f) off %.3f avg %.2f pin0 %.2f fall %d anim %s\n", frame / 60.0, s,
                        r.HipsPosition().x, r.HipsPosition().y, r.HipsPosition().z, r.Offset("hips"), r.puppet().AverageSpeed(),
                        r.puppet().AppliedPin(0), r.parts.fall->Enabled(),
                        std::string(r.animator->GetCurrentStateInfo(11).name).c_str());
            last = s;
        }
        return true;
    });
    std::printf("lose %d regain %d facedown %d\n", r.loseBalanceEvents, r.regainBalanceEvents, r.balance().LastGetUpFaceDown());
    for (auto& m : log.Messages(core::LogLevel::Warning)) std::printf("log: %s\n", m.c_str());
}

} // namespace
} // namespace lurch::engine::puppet::testing
