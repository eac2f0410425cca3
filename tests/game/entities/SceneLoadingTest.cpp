// Registrators loaded from real scene files: fields and references by name, every Awake after
// the whole file exists, and entities that go with their scene while the world stays.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/entities/EntityTypes.h"
#include "game/entities/components/Components.h"
#include "tests/game/entities/EntityWorldFixture.h"
#include "tests/support/TempDir.h"

namespace lurch::game::entities::testing {
namespace {

using namespace Lurchway::Components;
using engine::core::LoadMode;
using engine::core::SceneObject;

// The Entity comes last on purpose: the registrators before it still find it.
constexpr const char* STREET = R"({
  "objects": [
    {"name": "Player", "components": [
      {"type": "CharacterComponentRegistrator", "fields": {
        "registerCharacterAnimatorComponent": true,
        "characterModelObject": "Model", "characterModelTransform": "Model"}},
      {"type": "PlayerTagRegistrator"},
      {"type": "SwerveRegistrator", "fields": {"walkTimeMin": 1.5, "walkTimeMax": 3, "runDirection": 1}},
      {"type": "UpdateRandomIdleAnimatorPropertyRegistrator", "fields": {"interval": 2, "availableValues": [0, 1, 2]}},
      {"type": "EnterToIdleStateRegistrator"},
      {"type": "Entity"}],
     "children": [{"name": "Model"}]},
    {"name": "Camera", "components": [
      {"type": "Entity"},
      {"type": "CameraControllerComponentRegistrator", "fields": {
        "followTarget": "/Player", "rotationTarget": "/Player/Model", "smoothFollow": true,
        "followSpeed": 4, "offset": [0, 3, -6]}},
      {"type": "MainCameraTagRegistrator"}]}
  ]
})";

// One object without components, so loading it brings no entity of its own and the count
// afterwards shows only what the previous scene left.
constexpr const char* EMPTY = R"({"objects": [{"name": "Nothing"}]})";

class SceneLoadingTest : public EntityWorldTest {
protected:
    // Saves the text in the temporary folder and returns the full path for LoadScene. The stream
    // is a temporary that closes at the end of its statement, so the file is complete before the
    // path is handed on.
    std::string Write(const std::string& name, const char* text) {
        std::string path = (dir.Path() / name).string();
        std::ofstream(path) << text;
        return path;
    }
    // Finds an object by its full path, such as "Player/Model", or returns null when there is
    // none. Paths here have no leading slash, unlike the absolute references in the scene text.
    SceneObject* At(const std::string& path) const {
        for (SceneObject* o : runtime.AllObjects())
            if (o->Path() == path) return o;
        return nullptr;
    }
    lurch::testing::TempDir dir;
};

TEST_F(SceneLoadingTest, ASceneFileRegistersItsObjectsAndTheirEntitiesGoWithIt) {
    // The scene file names its component types as text, so they have to be registered before the
    // first load.
    RegisterEntityTypes();
    engine::core::SceneResult loaded = runtime.Scenes().LoadScene(Write("street.json", STREET));
    ASSERT_TRUE(loaded) << loaded.error;

    engine::ecs::World& world = Entities::World();
    // Player and Camera each have an entity. Model has no components, so it is an object in the
    // scene but not an entity in the world.
    ASSERT_EQ(world.EntityCount(), 2u);
    SceneObject* player = At("Player");
    SceneObject* model = At("Player/Model");
    ASSERT_TRUE(player && model);
    engine::ecs::Entity runner = EntityOf(*player);

    const CharacterComponent& character = world.Get<CharacterComponent>(runner);
    // The file says just "Model", which is resolved from the player to its child, although that
    // child is listed after the components that refer to it.
    EXPECT_EQ(character.characterModel.Get(), model);
    EXPECT_EQ(character.characterModelTransform.Get(), &model->GetTransform());
    EXPECT_TRUE(world.Has<CharacterAnimatorComponent>(runner));
    // The file turns on only the animator flag; the model flag is absent and keeps its default of
    // off, even though a model object is named.
    EXPECT_FALSE(world.Has<CharacterModelComponent>(runner));
    EXPECT_TRUE(world.Has<Start>(runner));
    EXPECT_TRUE(world.Has<EnterToIdleState>(runner));
    EXPECT_TRUE(world.Has<PlayerTag>(runner));
    // Only the three fields named in the file differ from zero: walkTimeMin 1.5, walkTimeMax 3
    // and, last, runDirection 1.
    EXPECT_EQ(world.Get<Swerve>(runner), (Swerve{0, 0, 1.5f, 3, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(world.Get<UpdateRandomIdleAnimatorProperty>(runner).availableValues, (std::vector<int>{0, 1, 2}));

    engine::ecs::Entity camera = EntityOf(*At("Camera"));
    const CameraControllerComponent& controller = world.Get<CameraControllerComponent>(camera);
    // The file names an object, while the field wants a transform, so the loader has to hand over
    // the transform of the object it found.
    EXPECT_EQ(controller.followTarget.Get(), &player->GetTransform());
    EXPECT_EQ(controller.rotationTarget.Get(), &model->GetTransform());
    EXPECT_EQ(controller.offset, engine::core::Vec3(0, 3, -6));
    EXPECT_TRUE(world.Has<MainCameraTag>(camera));

    runtime.Frame(FRAME);
    EXPECT_FALSE(world.Has<Start>(runner)) << "consumed by the first run";
    EXPECT_FALSE(world.Has<EnterToIdleState>(runner));

    // The next street replaces this one; the driver is persistent, so the world stays.
    loaded = runtime.Scenes().LoadScene(Write("empty.json", EMPTY));
    ASSERT_TRUE(loaded) << loaded.error;
    runtime.Frame(FRAME);
    // Checked first, and fatally, because the world reference taken before the second load is used
    // again below and is good only while that same world lives.
    ASSERT_FALSE(Entities::worldIsNull());
    EXPECT_EQ(&Entities::World(), &world);
    // Down from 2 to 0: unloading the street removed its entities. The filter has to agree, so
    // that no system goes on visiting a runner who is gone.
    EXPECT_EQ(world.EntityCount(), 0u);
    EXPECT_EQ(world.GetFilter<engine::ecs::Inc<Swerve>>().Count(), 0u);
    EXPECT_EQ(DriverCount(), 1);
}

} // namespace
} // namespace lurch::game::entities::testing
