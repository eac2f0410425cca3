// The player template: one entity with the records every character system needs, its layer
// indices those of the humanoid controller, brought to Idle by the first run.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/entities/EntityTypes.h"
#include "game/entities/components/Components.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "tests/game/entities/EntityWorldFixture.h"

namespace lurch::game::entities::testing {
namespace {

using namespace Lurchway::Components;

// The test loads the player template from the source tree, instantiates it and checks the entity
// that results: its references into the copied model, its tags and records, and its layer indices
// against the animator's own names. It then advances one frame to see the systems enter Idle and
// pass a remote setting on to the animator. The content root and both type registrations have to
// be in place before the template is loaded, because its file is found and its components are
// resolved through them.
class PlayerTemplateTest : public EntityWorldTest {
protected:
    void SetUp() override {
        EntityWorldTest::SetUp();
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        engine::animation::RegisterAnimationTypes();
        RegisterEntityTypes();
        // The settings are static, so a value left by an earlier test would otherwise still be in
        // force here.
        tuning::RemoteSettingsValues::ResetClassWide();
    }
    // The template's model carries no rig of bones (the ragdoll's builder makes them), which its
    // animator mentions.
    engine::core::LogCapture log;
    void TearDown() override {
        tuning::RemoteSettingsValues::ResetClassWide();
        // The content root is also shared by the whole process. It goes back to the working
        // directory so that later tests do not resolve paths against the source tree.
        engine::core::ContentRoot::Set(std::filesystem::current_path());
        EntityWorldTest::TearDown();
    }
};

TEST_F(PlayerTemplateTest, ACopyIsAPlayerEntityWiredToItsModelAndItsAnimatorLayers) {
    std::string error;
    auto asset = engine::core::Template::Load("content/templates/player_entity.json", error);
    ASSERT_TRUE(asset) << error;
    engine::core::SceneObject* player = engine::core::Instantiate(*asset);
    ASSERT_NE(player, nullptr);
    engine::core::Transform* model = player->GetTransform().Find("Model");
    ASSERT_NE(model, nullptr);
    auto* animator = model->GetSceneObject().GetComponent<engine::animation::Animator>();
    ASSERT_NE(animator, nullptr);

    engine::ecs::World& world = Entities::World();
    const engine::ecs::Entity e = EntityOf(*player);
    // The whole copy makes a single entity; the model below the root adds none of its own.
    EXPECT_EQ(world.EntityCount(), 1u);
    EXPECT_EQ(world.Get<CharacterComponent>(e).characterModelTransform.Get(), model);
    EXPECT_EQ(world.Get<CharacterAnimatorComponent>(e).animator.Get(), animator);
    EXPECT_TRUE(world.Has<PlayerTag>(e) && world.Has<DrunkardTag>(e) && world.Has<CanKnockback>(e));
    EXPECT_TRUE(world.Has<Swerve>(e) && world.Has<PuppetComponent>(e));
    EXPECT_TRUE(world.Has<UpdateRandomIdleAnimatorProperty>(e) && world.Has<UpdateRandomWalkAnimatorProperty>(e));

    const AnimatorWeights& w = world.Get<AnimatorWeights>(e);
    // Each name is looked up in the loaded controller and compared with the index stored in the
    // record, so reordering the controller's layers without updating the template fails here under
    // the layer's name.
    const std::pair<const char*, int> layers[] = {
        {"Idle", w.IdleLayerIndex},
        {"Walk", w.WalkLayerIndex},
        {"Run", w.RunLayerIndex},
        {"WalkBack", w.WalkBackLayerIndex},
        {"RunBackLeft", w.RunBackLeftLayerIndex},
        {"RunBackRight", w.RunBackRightLayerIndex},
        {"WalkTurnLeft", w.WalkTurnLeftLayerIndex},
        {"WalkTurnRight", w.WalkTurnRightLayerIndex},
        {"RunTurnLeft", w.RunTurnLeftLayerIndex},
        {"RunTurnRight", w.RunTurnRightLayerIndex},
    };
    for (const auto& [name, index] : layers) EXPECT_EQ(animator->GetLayerIndex(name), index) << name;

    // Set after instantiation and before the frame, so the animator can only show 0.9 if the value
    // is read while the frame runs.
    tuning::RemoteSettingsValues::MAN_SPEED_WALK = 0.9f;
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(world.Has<IdleState>(e));
    EXPECT_TRUE(animator->GetBool("IdleState"));
    EXPECT_EQ(animator->GetFloat("man_speed_walk"), 0.9f);
}

} // namespace
} // namespace lurch::game::entities::testing
