/*
 * Checks the data side of rendering without drawing: materials, mesh renderers, grading, fog
 * settings and the scene files that fill them in. The scene tests share a fixture that writes JSON
 * into a temporary content root, loads it through the runtime's scene manager and then looks up
 * components by object name. Meshes and materials given by name come from RenderAssets, which is
 * emptied after each of those tests. A NullRenderer takes the place of a drawing one, so
 * environment settings have somewhere to land.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/ContentRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TempDir.h"

namespace lurch::engine::render {
namespace {

using core::Color;

TEST(Material, ParametersAreSetAndReadByNameAndCopiesChangeAlone) {
    auto material = Material::Create({1, 0, 0, 1});
    EXPECT_FALSE(material->HasFloat("_Speed"));
    // 7 is the fallback for a name that is not set yet. Setting one name twice below replaces the
    // value, so Floats() holds one entry, not two.
    EXPECT_EQ(material->GetFloat("_Speed", 7), 7);
    material->SetFloat("_Speed", 2);
    material->SetFloat("_Speed", 3);
    EXPECT_EQ(material->GetFloat("_Speed"), 3);
    EXPECT_EQ(material->Floats().size(), 1u);
    material->SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(material->color, (Color{0, 1, 0, 1})) << "_Color is the main colour";
    material->SetColor("_EmissionColor", {1, 1, 0, 1});

    auto copy = material->Clone();
    copy->SetFloat("_Speed", 9);
    copy->SetColor("_EmissionColor", {0, 0, 0, 1});
    EXPECT_EQ(material->GetFloat("_Speed"), 3);
    EXPECT_EQ(material->GetColor("_EmissionColor"), (Color{1, 1, 0, 1}));
    EXPECT_NE(copy->Id(), material->Id());
}

TEST(MeshRenderer, InstanceMaterialCopiesTheSharedMaterialOnceAndLeavesItAlone) {
    core::Runtime runtime;
    auto shared = Material::Create({0.2f, 0.4f, 0.6f, 1});
    auto& a = runtime.CreateObject("A").AddComponent<MeshRenderer>();
    auto& b = runtime.CreateObject("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // The first call copies the shared material for this renderer, and later calls return that
    // same copy until a shared material is set again. Edits made through it therefore do not reach
    // b, which uses the same shared material.
    Material& own = a.InstanceMaterial();
    own.color = {1, 1, 1, 1};
    EXPECT_EQ(&a.InstanceMaterial(), &own) << "one copy per slot";
    EXPECT_EQ(shared->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(b.SharedMaterial(), shared);
    // A new shared material (a skin change) gets its own copy on the next call.
    a.SetSharedMaterial(shared);
    // Setting the very same material again also counts as new, so a reference from
    // InstanceMaterial has to be fetched afresh after SetSharedMaterial.
    EXPECT_NE(&a.InstanceMaterial(), &own);
    EXPECT_EQ(a.MaterialFor(5), a.materials.back()) << "sub-meshes past the list use the last material";
}

// Members are destroyed in reverse order: the renderer leaves first, while its runtime still
// lives, and the temporary directory goes last. The renderer has to exist before a scene is
// loaded, or a RenderEnvironment in it would have nowhere to put its settings.
class SceneData : public ::testing::Test {
protected:
    testing::TempDir dir;
    core::Runtime runtime;
    NullRenderer renderer{runtime};

    void SetUp() override {
        // Runs before each test of the fixture, so registering the same types repeatedly has to
        // work.
        RegisterRenderTypes();
        core::ContentRoot::Set(dir.Path());
    }
    // The registry is not part of the fixture; without this, a "facade" from one test would still
    // be there in the next.
    void TearDown() override { RenderAssets::Clear(); }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.Path() / path).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before a load reads it.
        std::ofstream(dir.Path() / path) << text;
    }
    core::SceneResult Load(const std::string& objects) {
        Write("scenes/test.json", R"({"objects": [)" + objects + "]}");
        return runtime.Scenes().LoadScene("scenes/test.json");
    }
    template <class T> T* Find(const char* object) {
        core::SceneObject* o = runtime.Find(object);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

// One scene covers the forms a field can take: a registered name, an inline object, a list, an
// enumerator's name, and a colour as hex text or as three numbers. No frame is run after the load,
// so what is checked has to be in place when LoadScene returns.
TEST_F(SceneData, ScenesSetMeshesMaterialsCamerasLightsAndPassesByName) {
    Write("shaders/wobble.frag", "uniform float _Speed;\nvoid main() { fragColor = texture(_MainTex, uv); }\n");
    auto facade = Material::Create({0.9f, 0.7f, 0.5f, 1});
    RenderAssets::Register("facade", facade);
    const core::SceneResult loaded = Load(R"(
        {"name": "Lamp", "components": [{"type": "MeshRenderer", "fields": {
            "mesh": {"primitive": "cylinder", "radius": 0.1, "height": 4, "segments": 6, "flat": true},
            "material": {"color": "#FFCC00", "_EmissionColor": [1, 0.8, 0.3], "_FlatShading": 1, "doubleSided": true},
            "castShadows": false}}]},
        {"name": "House", "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": ["facade", "facade"]}}]},
        {"name": "Eye", "components": [
            {"type": "Camera", "fields": {"clearFlags": "SolidColor", "fieldOfView": 40, "depth": 2,
                                          "targetTexture": {"width": 64, "height": 32}}},
            {"type": "ImageEffect", "fields": {"material": {"shader": "shaders/wobble.frag", "_Speed": 2.5}}}]},
        {"name": "Sun", "components": [{"type": "Light", "fields": {"shadows": "Hard", "intensity": 0.8}}]},
        {"name": "Post", "components": [{"type": "PostProcessVolume", "fields": {"colorGrading": {"saturation": 50}}}]},
        {"name": "Look", "components": [{"type": "RenderEnvironment", "fields": {"settings": {
            "ambientColor": [0.3, 0.3, 0.4], "fogEndDistance": 90}}}]}
    )");
    ASSERT_TRUE(loaded) << loaded.error;

    auto* lamp = Find<MeshRenderer>("Lamp");
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(lamp->mesh, nullptr);
    // A height of 4 puts the top at 2 because the cylinder is centred on its origin.
    EXPECT_NEAR(lamp->mesh->GetBounds().max.y, 2, 1e-5f);
    EXPECT_EQ(lamp->mesh->positions.size(), lamp->mesh->indices.size()) << "flat: faceted";
    ASSERT_NE(lamp->SharedMaterial(), nullptr);
    // Green is 0xCC = 204, and 204 / 255 = 0.8. Neither the hex text nor the three-number list
    // gives an alpha, which then becomes 1.
    EXPECT_EQ(lamp->SharedMaterial()->color, (Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(lamp->SharedMaterial()->GetColor("_EmissionColor"), (Color{1, 0.8f, 0.3f, 1}));
    EXPECT_EQ(lamp->SharedMaterial()->GetFloat("_FlatShading"), 1);
    EXPECT_TRUE(lamp->SharedMaterial()->doubleSided);
    EXPECT_FALSE(lamp->castShadows);

    auto* house = Find<MeshRenderer>("House");
    ASSERT_EQ(house->materials.size(), 2u);
    EXPECT_EQ(house->materials[0], facade) << "a registered material is shared, not copied";
    EXPECT_EQ(house->mesh, Primitives::Shared({})) << "\"box\" is the shared unit box";

    auto* eye = Find<Camera>("Eye");
    EXPECT_EQ(eye->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(eye->fieldOfView, 40);
    ASSERT_NE(eye->targetTexture, nullptr);
    EXPECT_EQ(eye->targetTexture->Width(), 64);
    auto* effect = Find<ImageEffect>("Eye");
    ASSERT_NE(effect->material, nullptr);
    EXPECT_EQ(effect->material->GetShader()->Kind(), ShaderKind::ImageEffect);
    EXPECT_EQ(effect->material->GetFloat("_Speed"), 2.5f);

    EXPECT_EQ(Find<Light>("Sun")->shadows, LightShadows::Hard);
    EXPECT_EQ(Find<PostProcessVolume>("Post")->TryGetColorGrading()->saturation, 50);
    EXPECT_EQ(renderer.Settings().ambientColor, (Color{0.3f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(renderer.Settings().fogEndDistance, 90);
    EXPECT_NE(renderer.Settings().skybox, nullptr) << "no sky in the scene keeps the sky there was";
}

// Each case puts one bad value on an object called Broken. Only a fragment of the message is
// compared, so the wording around it may change, but the offending key or value and the object's
// name have to stay in it. "colour" and "fascade" are near misses of a real key and a registered
// name: a misspelling has to stop the load, not fall back to a default.
TEST_F(SceneData, BadValuesFailTheLoadNamingTheKey) {
    RenderAssets::Register("facade", Material::Create({1, 1, 1, 1}));
    struct Case {
        const char* component;
        const char* fields;
        const char* fragment;
    };
    const Case cases[] = {
        {"MeshRenderer", R"({"mesh": {"primitive": "pyramid"}})", "unknown primitive 'pyramid'"},
        {"MeshRenderer", R"({"mesh": {"primitive": "box", "sides": 3}})", "unknown mesh key 'sides'"},
        {"MeshRenderer", R"({"mesh": "tower"})", "no mesh is registered as 'tower'"},
        {"MeshRenderer", R"({"mesh": {"primitive": "sphere", "radius": "big"}})", "radius"},
        {"MeshRenderer", R"({"material": {"colour": [1, 0, 0]}})", "unknown material key 'colour'"},
        {"MeshRenderer", R"({"material": "fascade"})", "no material is registered as 'fascade'"},
        {"MeshRenderer", R"({"material": {"_Speed": true}})", "_Speed"},
        {"MeshRenderer", R"({"material": {"shader": "shaders/none.frag"}})", "shaders/none.frag"},
        {"Camera", R"({"clearFlags": "Sometimes"})", "clearFlags is one of Skybox, SolidColor, Depth, Nothing"},
        {"Camera", R"({"targetTexture": {"width": 0, "height": 16}})", "outside 1.."},
        {"Light", R"({"shadows": "Blurry"})", "shadows is one of None, Hard, Soft"},
    };
    for (const Case& c : cases) {
        const core::SceneResult loaded =
            Load(std::string(R"({"name": "Broken", "components": [{"type": ")") + c.component + R"(", "fields": )" +
                 c.fields + "}]}");
        EXPECT_FALSE(loaded) << c.fields;
        EXPECT_NE(loaded.error.find(c.fragment), std::string::npos) << c.fields << "\n" << loaded.error;
        EXPECT_NE(loaded.error.find("Broken"), std::string::npos) << "names the object: " << loaded.error;
    }
}

// Instantiate makes new components, but the meshes, materials and render textures they point to
// stay the same objects. A change to a material through the copy's list thus shows on the original
// too; InstanceMaterial is the way to get one that can be edited alone.
TEST_F(SceneData, CopiesOfLiveObjectsShareTheirAssets) {
    core::SceneObject& original = runtime.CreateObject("Car");
    auto& renderer3d = original.AddComponent<MeshRenderer>();
    renderer3d.mesh = Primitives::Box({2, 1, 4});
    renderer3d.materials = {Material::Create({1, 0, 0, 1}), Material::Create({0, 0, 0, 1})};
    auto& camera = original.AddComponent<Camera>();
    camera.targetTexture = std::make_shared<RenderTexture>(32, 32);

    core::SceneObject* copy = core::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copied->mesh, renderer3d.mesh);
    EXPECT_EQ(copied->materials, renderer3d.materials);
    EXPECT_EQ(copy->GetComponent<Camera>()->targetTexture, camera.targetTexture);
}

TEST(ColorGrading, TheGameScaleMapsToSaturationFactors) {
    struct Case {
        float saturation, weight, factor;
    };
    // The factors follow 1 + weight * saturation / 100 with a floor of 0: -100 at weight 0.5 gives
    // 1 - 0.5 = 0.5, and -250 would give -1.5 but stops at 0. At weight 0 the grading has no
    // effect, so 25 still gives 1.
    for (const Case& c : {Case{0, 1, 1}, Case{50, 1, 1.5f}, Case{-100, 1, 0}, Case{-100, 0.5f, 0.5f},
                          Case{-250, 1, 0}, Case{25, 0, 1}}) {
        ColorGrading grading;
        grading.saturation = c.saturation;
        EXPECT_FLOAT_EQ(grading.SaturationFactor(c.weight), c.factor) << c.saturation << " at weight " << c.weight;
    }
    core::Runtime runtime;
    auto& volume = runtime.CreateObject("Post").AddComponent<PostProcessVolume>();
    EXPECT_NE(volume.TryGetColorGrading(), nullptr);
    // Switching grading off makes TryGetColorGrading return null, so its callers have to check
    // before using the result.
    volume.colorGrading.enabled = false;
    EXPECT_EQ(volume.TryGetColorGrading(), nullptr) << "grading may be absent";
}

TEST(RenderSettings, FogTakesTheSkysHorizonColourUnlessToldOtherwise) {
    RenderSettings settings;
    // The second colour is the horizon's. Once the sky is removed further down, fogColorFromSky
    // has nothing to read and the fog falls back to fogColor.
    settings.skybox = Material::CreateSky({0, 0, 1, 1}, {1, 0.5f, 0.2f, 1}, {0, 0, 0, 1});
    EXPECT_EQ(settings.EffectiveFogColor(), (Color{1, 0.5f, 0.2f, 1}));
    settings.fogColorFromSky = false;
    settings.fogColor = {0.1f, 0.1f, 0.1f, 1};
    EXPECT_EQ(settings.EffectiveFogColor(), settings.fogColor);
    settings.fogColorFromSky = true;
    settings.skybox = nullptr;
    EXPECT_EQ(settings.EffectiveFogColor(), settings.fogColor);
}

TEST(NullRenderer, BelongsToItsRuntimeDrawsNothingAndLeavesCleanly) {
    core::Runtime runtime;
    {
        // The inner scope ends the renderer before its runtime. From then on Of() must not find
        // it, and the runtime must no longer call into it.
        NullRenderer renderer(runtime, 640, 360);
        EXPECT_EQ(Renderer::Of(&runtime), &renderer);
        EXPECT_EQ(Renderer::Current(), &renderer);
        EXPECT_TRUE(renderer.IsHeadless());
        runtime.Frame(1.0 / 60);
        runtime.Frame(1.0 / 60);
        EXPECT_EQ(renderer.FrameCount(), 2u);
        Image image;
        std::string error;
        EXPECT_FALSE(renderer.ReadPixels(image, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(renderer.SaveScreenshot("shot.png", error));
        EXPECT_NE(error.find("shot.png"), std::string::npos);
        // Scene components find it headless as well.
        auto& look = runtime.CreateObject("Look").AddComponent<RenderEnvironment>();
        look.settings.fog = false;
        look.Apply();
        EXPECT_FALSE(renderer.Settings().fog);
    }
    EXPECT_EQ(Renderer::Of(&runtime), nullptr);
    // The Look object made in the scope above is still in the runtime, so this frame also runs
    // with a RenderEnvironment that has no renderer.
    runtime.Frame(1.0 / 60); // its hook is gone with it
    auto& look = runtime.CreateObject("Look").AddComponent<RenderEnvironment>();
    look.Apply(); // no renderer: nothing to set, nothing breaks
}

} // namespace
} // namespace lurch::engine::render
