// The wobble's blend between the calm and the drunk parameter sets, the parameters reaching the
// material, scene data for both components, and the scene's sky and ambient light.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/core/ContentRoot.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Shader.h"
#include "game/camera/CameraTypes.h"
#include "game/camera/DrunkCameraEffect.h"
#include "game/camera/SetSkybox.h"
#include "game/camera/drunk_effect.h"
#include "game/settings/Comfort.h"
#include "tests/support/TempDir.h"

namespace lurch::game::camera {
namespace {

using engine::core::Runtime;
using engine::render::Material;
using State = DrunkCameraEffect::EffectState;

// A power of two, so the timer sums are exact and the frame counts below are too.
constexpr float DT = 0.125f;

class DrunkBlend : public ::testing::Test {
protected:
    DrunkBlend() {
        engine::core::SceneObject& cam = runtime.CreateObject("Camera");
        pass = &cam.AddComponent<drunk_effect>();
        blend = &cam.AddComponent<DrunkCameraEffect>();
        blend->cameraEffect = pass;
        // The calm set is zero except for a multiplier of 1. At strength t each parameter is
        // therefore t times its active value, and the multiplier is 1 + 0.5t.
        blend->disableState = {0, 0, 0, 1, 0, 0};
        blend->activeState = {2, 0.02f, 0.03f, 1.5f, 1.2f, 0.01f};
    }
    // Runs `seconds` of frames with the switch as given; returns the lowest and highest strength.
    std::pair<float, float> Hold(bool on, float seconds) {
        blend->effectActive = on;
        // Both start outside the 0 to 1 range of the strength, so the first step replaces them.
        float low = 2, high = -1;
        // The duration is turned into whole steps, 2 s being 16 of them. Step is called directly,
        // so no runtime frame passes here.
        for (int i = 0; i < int(std::lround(seconds / DT)); ++i) {
            blend->Step(DT);
            low = std::min(low, blend->effectLerp);
            high = std::max(high, blend->effectLerp);
        }
        return {low, high};
    }
    Runtime runtime;
    drunk_effect* pass = nullptr;
    DrunkCameraEffect* blend = nullptr;
};

TEST_F(DrunkBlend, AShortTransitionHoldsFullStrengthAfterSwitchOffThenFades) {
    blend->transitionDuration = 2;
    EXPECT_FLOAT_EQ(Hold(true, 2).second, 1.0f) << "full strength after the duration";
    Hold(true, 3);
    // The strength is the timer over the duration, capped at 1. With a duration of 2 the timer
    // runs on past full strength and stops at 3.
    EXPECT_FLOAT_EQ(blend->transitionTimer, 3) << "held at 3 s, not at the duration";

    // This reads the lowest strength of that second: the timer falls from 3 to 2, and 2 / 2 is
    // still 1.
    EXPECT_FLOAT_EQ(Hold(false, 1).first, 1.0f) << "still full one second after switching off";
    blend->effectActive = false;
    // One more step brings the timer to 1.875, a strength of 0.9375.
    blend->Step(DT);
    EXPECT_LT(blend->effectLerp, 1.0f) << "the fade starts right after that second";
    // Together with the single step above this makes one full second, so the timer stands at 1 and
    // the strength at 1 / 2.
    Hold(false, 1 - DT);
    EXPECT_FLOAT_EQ(blend->effectLerp, 0.5f);
    Hold(false, 1);
    EXPECT_FLOAT_EQ(blend->effectLerp, 0.0f) << "gone two seconds into the fade";
    EXPECT_FLOAT_EQ(blend->transitionTimer, 0.0f);
    Hold(false, 2);
    EXPECT_FLOAT_EQ(blend->transitionTimer, 0.0f) << "never below zero";
}

TEST_F(DrunkBlend, ALongTransitionKeepsCyclingBetweenThreeQuartersAndFull) {
    blend->transitionDuration = 4;
    Hold(true, 4); // first climb from 0
    int drops = 0;
    float previous = blend->effectLerp, low = 2, high = -1;
    blend->effectActive = true;
    for (int i = 0; i < int(12 / DT); ++i) {
        blend->Step(DT);
        if (blend->effectLerp < previous) ++drops;
        low = std::min(low, blend->effectLerp);
        high = std::max(high, blend->effectLerp);
        previous = blend->effectLerp;
    }
    // Once past 4 s the timer drops back to 3, and 3 / 4 is the lowest strength seen. The first
    // climb from zero is left out of the measurement.
    EXPECT_FLOAT_EQ(low, 0.75f);
    EXPECT_FLOAT_EQ(high, 1.0f);
    // Climbing from 3 s back to 4 s takes about 8 steps, so 96 steps hold a dozen falls at most;
    // the bound of 10 leaves some slack.
    EXPECT_GE(drops, 10) << "falls back to 3/4 each time it passes the duration";
}

TEST_F(DrunkBlend, SwitchingOffDuringTheFadeInTurnsBackFromWhereItIs) {
    blend->transitionDuration = 3;
    Hold(true, 1.5f);
    ASSERT_FLOAT_EQ(blend->effectLerp, 0.5f);
    float previous = blend->effectLerp;
    blend->effectActive = false;
    for (int i = 0; i < 4; ++i) {
        blend->Step(DT);
        // The strength falls by 0.125 / 3, about 0.042, from the first step on. The hold at full
        // strength does not apply, because the timer had only reached 1.5.
        EXPECT_NEAR(previous - blend->effectLerp, DT / 3, 1e-5f) << "step " << i;
        previous = blend->effectLerp;
    }
    EXPECT_FLOAT_EQ(pass->valueX, 0.02f * previous) << "the pass follows the strength";
}

TEST_F(DrunkBlend, TheSwaySettingScalesHowFarThePictureMovesButNotItsPace) {
    blend->transitionDuration = 2;
    for (float sway : {1.0f, 0.5f, 0.0f}) {
        settings::Comfort::SetSwayScale(sway);
        // The timer carries over between rounds: the first ends at 2 s and the later ones at the 3
        // s stop, so the strength is 1 at each check.
        Hold(true, 2);
        EXPECT_FLOAT_EQ(pass->valueX, 0.02f * sway) << sway;
        EXPECT_FLOAT_EQ(pass->valueY, 0.03f * sway) << sway;
        EXPECT_FLOAT_EQ(pass->offsetMultiplier, 0.01f * sway) << sway << ": the double vision too";
        EXPECT_FLOAT_EQ(pass->speed, 2) << sway << ": the waves keep their speed";
    }
    // The scale is static and outlives the fixture, so it has to go back to 1 or later tests in
    // the same process would see a still picture. EXPECT does not leave the test, so this line is
    // reached even after a failed check.
    settings::Comfort::SetSwayScale(1);
}

TEST_F(DrunkBlend, AZeroFrameTimeChangesNothing) {
    struct Case {
        const char* what;
        float duration;
        bool on;
        float seconds;
    };
    const Case cases[] = {
        {"off at rest", 3, false, 5},
        {"fading in", 3, true, 1},
        {"held after a short transition", 2, true, 3},
        {"cycling in a long transition", 4, true, 5},
        {"fading out", 3, false, 0.5f},
    };
    for (const Case& c : cases) {
        DrunkCameraEffect& b = *blend;
        // Every case shares one component, so the timer is cleared to keep one case from leaking
        // into the next.
        b.transitionTimer = 0;
        b.transitionDuration = c.duration;
        // The off cases need something to fade from. After 2 s on, five seconds off end at rest,
        // while half a second off stops midway at 1.5 s, a strength of 0.5.
        if (!c.on) Hold(true, 2);
        Hold(c.on, c.seconds);
        const float timer = b.transitionTimer, lerp = b.effectLerp, x = pass->valueX;
        b.Step(0);
        EXPECT_FLOAT_EQ(b.transitionTimer, timer) << c.what;
        EXPECT_FLOAT_EQ(b.effectLerp, lerp) << c.what;
        EXPECT_FLOAT_EQ(pass->valueX, x) << c.what;
    }
}

TEST_F(DrunkBlend, AZeroDurationSwitchesAtOnceInsteadOfDividingByZero) {
    blend->transitionDuration = 0;
    // Timer and duration are both zero here, so a plain division would give NaN.
    blend->Step(DT);
    EXPECT_FLOAT_EQ(blend->effectLerp, 0.0f) << "off stays off";
    Hold(true, DT);
    EXPECT_FLOAT_EQ(blend->effectLerp, 1.0f);
    EXPECT_FLOAT_EQ(pass->speed, 2.0f);
    // A single frame switched on is enough for the whole hold: the timer stands at 3, 23 steps off
    // leave 0.125, and the 24th below reaches zero.
    Hold(false, 3 - DT);
    EXPECT_FLOAT_EQ(blend->effectLerp, 1.0f) << "the 3 s hold still applies";
    Hold(false, DT);
    EXPECT_FLOAT_EQ(blend->effectLerp, 0.0f);
    // A NaN strength would have spread into the blended parameters, so the pass is checked too.
    EXPECT_FALSE(std::isnan(pass->valueY));
}

TEST_F(DrunkBlend, EachFrameTheMaterialGetsTheBlendedParametersByName) {
    auto material = std::make_shared<Material>();
    pass->material = material;
    blend->transitionDuration = 3;
    blend->effectActive = true;
    // Whole frames are run instead of Step, because the pass has to do its own part in writing the
    // material.
    for (int i = 0; i < 90; ++i) runtime.Frame(1.0 / 60); // 1.5 s: half strength
    ASSERT_NEAR(blend->effectLerp, 0.5f, 1e-3f);
    // Sums of 1/60 are not exact, so the expected values use the strength actually reached and not
    // 0.5. The fallback of -1 in the reads shows a name that was never written.
    const float t = blend->effectLerp;
    // Every field differs from the others, so a swapped name shows.
    EXPECT_FLOAT_EQ(material->GetFloat("_Speed", -1), 2 * t);
    EXPECT_FLOAT_EQ(material->GetFloat("_valueX", -1), 0.02f * t);
    EXPECT_FLOAT_EQ(material->GetFloat("_valueY", -1), 0.03f * t);
    EXPECT_FLOAT_EQ(material->GetFloat("_valueMultiplier", -1), 1 + 0.5f * t);
    EXPECT_FLOAT_EQ(material->GetFloat("_offsetTimeMultiplier", -1), 1.2f * t);
    EXPECT_FLOAT_EQ(material->GetFloat("_offsetMultiplier", -1), 0.01f * t);

    // Written every frame, not only on change: a value set elsewhere is put back.
    material->SetFloat("_Speed", 99);
    runtime.Frame(1.0 / 60);
    // The strength has moved on by one frame, so the check is against what the pass holds now and
    // not the value from before.
    EXPECT_FLOAT_EQ(material->GetFloat("_Speed"), pass->speed);
}

TEST_F(DrunkBlend, WithoutAPassOrMaterialTheBlendStillRuns) {
    blend->cameraEffect = nullptr;
    blend->transitionDuration = 3;
    blend->effectActive = true;
    // One second of a three second fade gives a strength of about 0.33.
    for (int i = 0; i < 60; ++i) runtime.Frame(1.0 / 60);
    EXPECT_GT(blend->effectLerp, 0.3f);
    // The pass is cut off from the blend, so it keeps its initial speed of zero.
    EXPECT_FLOAT_EQ(pass->speed, 0.0f);
}

class CameraSceneData : public ::testing::Test {
protected:
    void SetUp() override {
        // The types must be registered before a scene is loaded, since the scene text names its
        // components by type.
        RegisterCameraTypes();
        // The root is shared by the whole process. It points at the source tree so that the
        // relative shader path in the scene resolves, and TearDown moves it away again.
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
    }
    void TearDown() override { engine::core::ContentRoot::Set(std::filesystem::current_path()); }
    engine::core::SceneResult Load(const char* text) {
        const std::string path = (dir.Path() / "scene.json").string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the scene is read back.
        std::ofstream(path) << text;
        return runtime.Scenes().LoadScene(path);
    }
    lurch::testing::TempDir dir;
    Runtime runtime;
    // Declared after the runtime it is built on, so it is destroyed first.
    engine::render::NullRenderer renderer{runtime};
};

TEST_F(CameraSceneData, ASceneWiresTheWobbleAndTheSky) {
    engine::core::SceneResult loaded = Load(R"({"objects": [
      {"name": "Camera", "components": [
        {"type": "drunk_effect", "fields": {
          "material": {"shader": "content/shaders/drunk_effect.frag"}, "valueMultiplier": 1}},
        {"type": "DrunkCameraEffect", "fields": {
          "cameraEffect": "/Camera", "transitionDuration": 3,
          "activeState": {"speed": 1.6, "valueX": 0.008, "valueY": 0.006, "valueMultiplier": 1,
                          "offsetTimeMultiplier": 1.3, "offsetMultiplier": 0.006},
          "disableState": {"valueMultiplier": 1}}}]},
      {"name": "Sky", "components": [
        {"type": "SetSkybox", "fields": {
          "skyboxMaterial": {"shader": "Sky", "_TopColor": "#204080"}, "ambientColor": [0.5, 0.4, 0.3, 1]}}]}
    ]})");
    ASSERT_TRUE(loaded) << loaded.error;
    runtime.Frame(1.0 / 60);

    drunk_effect* pass = nullptr;
    DrunkCameraEffect* blend = nullptr;
    for (engine::core::SceneObject* o : runtime.AllObjects())
        if (o->Path() == "Camera") {
            pass = o->GetComponent<drunk_effect>();
            blend = o->GetComponent<DrunkCameraEffect>();
        }
    ASSERT_TRUE(pass && blend);
    // The scene gives only an object path; the reference resolves to the pass component on that
    // object.
    EXPECT_EQ(blend->cameraEffect.Get(), pass);
    ASSERT_TRUE(pass->material);
    EXPECT_EQ(pass->material->GetShader()->Kind(), engine::render::ShaderKind::ImageEffect);
    // Finding a uniform in the source shows that the shader file itself was read, not just its
    // name kept.
    EXPECT_NE(pass->material->GetShader()->FragmentSource().find("uniform float _offsetMultiplier;"), std::string::npos);
    EXPECT_FLOAT_EQ(blend->activeState.offsetTimeMultiplier, 1.3f);
    EXPECT_FLOAT_EQ(pass->material->GetFloat("_valueMultiplier"), 1.0f) << "calm set applied on the first frame";

    const auto& settings = renderer.Settings();
    ASSERT_TRUE(settings.skybox);
    // The last two hex digits of the colour are the blue part: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_FLOAT_EQ(settings.skybox->GetColor("_TopColor").b, float(0x80) / 255);
    EXPECT_FLOAT_EQ(settings.ambientColor.g, 0.4f);
}

TEST_F(CameraSceneData, SetSettingsCanBeCalledByNameAndAnUnknownFieldIsNamed) {
    SetSkybox& sky = runtime.CreateObject("Sky").AddComponent<SetSkybox>();
    runtime.Frame(1.0 / 60); // Start applies the defaults: no sky, the default ambient
    EXPECT_FALSE(renderer.Settings().skybox);
    sky.ambientColor = {0.1f, 0.2f, 0.3f, 1};
    sky.skyboxMaterial = Material::CreateSky({0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1});
    // Changing the fields is not enough after Start has run; the settings reach the renderer
    // through this call, made by name.
    ASSERT_TRUE(engine::core::Reflect::Invoke(sky, "SetSettings"));
    EXPECT_EQ(renderer.Settings().skybox, sky.skyboxMaterial);
    EXPECT_FLOAT_EQ(renderer.Settings().ambientColor.b, 0.3f);

    engine::core::SceneResult bad = Load(R"({"objects": [{"name": "Camera", "components": [
      {"type": "DrunkCameraEffect", "fields": {"activeState": {"valueZ": 1}}}]}]})");
    // A wrong name inside a nested state fails the whole load, and the error must contain that
    // name so the scene's author can find it.
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("valueZ"), std::string::npos) << bad.error;
}

} // namespace
} // namespace lurch::game::camera
