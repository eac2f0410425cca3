#pragma once
// A street to stand on, a physics world, and runners with the humanoid ragdoll: animated by
// the real humanoid controller, or with bare bones that a test poses itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/KinematicRoot.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/RagdollParts.h"

namespace lurch::engine::puppet::testing {

using core::Quat;
using core::Vec3;

constexpr int HAZARD_LAYER = 9; // in the balance behaviour's mask
constexpr int SCENERY_LAYER = 3; // not in it

struct Runner {
    core::SceneObject* root = nullptr;
    core::SceneObject* model = nullptr;
    animation::Animator* animator = nullptr; // null for a runner posed by the test
    RagdollParts parts;
    int loseBalanceEvents = 0;
    int regainBalanceEvents = 0;

    Puppet& puppet() const { return *parts.puppet; }
    BehaviourPuppet& balance() const { return *parts.balance; }
    physics::Rigidbody& Body(const std::string& name) const;
    core::Transform& Bone(const std::string& name) const;
    // Distance of a body from its bone's pose.
    float Offset(const std::string& name) const;
    Vec3 HipsPosition() const { return Body("hips").Position(); }
    // Every body's pose is finite and none was taken out of the simulation.
    bool Sound() const;
    void Walk();
    void Run();
    void Stand();
};

class PuppetFixture : public ::testing::Test {
protected:
    using SceneObject = core::SceneObject;
    static constexpr double FRAME = 1.0 / 60.0;

    PuppetFixture();
    ~PuppetFixture() override;

    SceneObject& Floor(float size = 200);
    // A static box (scenery unless a layer says otherwise).
    SceneObject& Block(const std::string& name, const Vec3& position, const Vec3& size, int layer = SCENERY_LAYER,
                             const Vec3& euler = Vec3(0));
    SceneObject& Crate(const std::string& name, const Vec3& position, const Vec3& size, float mass, int layer = HAZARD_LAYER);
    Runner& MakeRunner(const Vec3& position = Vec3(0), bool animated = true, float yawDegrees = 0);
    // Puts every body of the ragdoll lying on the street: the standing pose turned by `pitch`
    // about his side axis (+90 face down, -90 on his back) and `yaw` about up, velocities
    // cleared, and the balance behaviour told he fell.
    void LayDown(Runner& runner, float pitchDegrees, float yawDegrees);

    // Frames of 1/60 s; `each` runs after every frame and may stop the run by returning false.
    void Simulate(double seconds, const std::function<bool()>& each = {});
    // Runs until `done` holds or the time is up; the seconds it took, or a negative value.
    double RunUntil(double maxSeconds, const std::function<bool()>& done);

    std::shared_ptr<const animation::Skeleton> skeleton;
    core::LogCapture log;
    core::Runtime runtime;
    std::unique_ptr<physics::PhysicsWorld> world;
    std::vector<std::unique_ptr<Runner>> runners;
};

} // namespace lurch::engine::puppet::testing
