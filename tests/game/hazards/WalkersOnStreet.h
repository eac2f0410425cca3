#pragma once
// The street of RunnerOnStreet with its navigation mesh, more runners, bots' control lines and
// the walkers' templates read from the source tree.
#include <filesystem>
#include <string>

#include "engine/audio/AudioTypes.h"
#include "game/audio/AudioTypes.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/puppet/PuppetTypes.h"
#include "engine/render/RenderTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/rivals/BotControlPoint.h"
#include "tests/game/hazards/RunnerOnStreet.h"

namespace lurch::game::hazards::testing {

class WalkersOnStreet : public RunnerOnStreet {
protected:
    void SetUp() override {
        RunnerOnStreet::SetUp();
        engine::physics::RegisterPhysicsTypes();
        engine::puppet::RegisterPuppetTypes();
        engine::render::RegisterRenderTypes();
        engine::audio::RegisterAudioTypes(); // the templates carry their sounds
        audio::RegisterAudioTypes();
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        runtime.Find("Street")->AddComponent<engine::navigation::NavMeshSource>().size = {20, 1, 40};
    }
    void TearDown() override { engine::core::ContentRoot::Set(std::filesystem::current_path()); }

    // Another runner with his ragdoll, standing at `at` (the first comes from Compose).
    Player& AddRunner(const std::string& name, const Vec3& at, Role role) {
        runtime.BeginBatch();
        SceneObject& root = runtime.CreateObject(name);
        root.GetTransform().SetPosition(at);
        SceneObject& modelObject = runtime.CreateObject("Model", &root.GetTransform());
        auto& animator = modelObject.AddComponent<engine::animation::Animator>();
        animator.avatar = {"humanoid", engine::animation::HumanoidSkeleton::Build()};
        animator.controller = {"humanoid", engine::animation::HumanoidController::Build()};
        auto& rig = root.AddComponent<engine::puppet::RagdollRig>();
        rig.model = &modelObject.GetTransform();
        rig.visuals = false;
        auto& body = root.AddComponent<Player>();
        body.isPlayer = role == Role::Human;
        body.isBot = role == Role::Bot;
        body.gameManager = race;
        body.playerModel = &modelObject.GetTransform();
        body.animator = &animator;
        body.walkAnimationsWeights = {1, 1, 1, 1};
        runtime.EndBatch();
        return body;
    }

    // A copy of content/templates/hazards/<file>; null (and a failure) when it does not load.
    SceneObject* FromTemplate(const std::string& file, const Vec3& at, float yaw = 0) {
        std::string error;
        const auto asset = engine::core::Template::Load("content/templates/hazards/" + file, error);
        EXPECT_TRUE(asset) << error;
        return asset ? engine::core::Instantiate(*asset, at, engine::core::EulerToQuat({0, yaw, 0})) : nullptr;
    }

    // Lines across the street at these z, from x = -3 to x = 3, handed to the race in order.
    void ControlLines(std::initializer_list<float> zs) {
        for (float z : zs) {
            SceneObject& line = runtime.CreateObject("Line at " + std::to_string(z));
            line.GetTransform().SetPosition({0, 0, z});
            auto& point = line.AddComponent<rivals::BotControlPoint>();
            point.pointA = &runtime.CreateObject("A", &line.GetTransform()).GetTransform();
            point.pointB = &runtime.CreateObject("B", &line.GetTransform()).GetTransform();
            point.pointA->SetLocalPosition({-3, 0, 0});
            point.pointB->SetLocalPosition({3, 0, 0});
            race->botControlPoints.emplace_back(&point);
        }
    }

    // How far a point is from the navigation mesh, across the ground.
    static float OffMesh(const Vec3& p) {
        engine::navigation::NavMeshHit hit;
        if (!engine::navigation::NavMesh::SamplePosition(p, 35, &hit)) return 1e9f;
        return glm::length(Vec3(hit.position.x - p.x, 0, hit.position.z - p.z));
    }
};

} // namespace lurch::game::hazards::testing
