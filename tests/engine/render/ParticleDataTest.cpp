// Particle systems written in scene files: every kind of value reads as documented, and a bad
// one fails the load naming the object and the key.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/ContentRoot.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TempDir.h"

namespace lurch::engine::render {
namespace {

using core::Color;

// Builds a one-object scene from a JSON string and loads it through the real scene manager, with a
// NullRenderer in place of a drawing one. Member order matters: the renderer is constructed from
// runtime, so runtime comes first, and destruction runs in reverse, so the temporary directory
// goes last.
class ParticleData : public ::testing::Test {
protected:
    testing::TempDir dir;
    core::Runtime runtime;
    NullRenderer renderer{runtime};

    // Has to happen before Load: the scene names its component by the string "ParticleSystem", and
    // LoadScene gets a bare file name that must resolve inside the temporary directory.
    void SetUp() override {
        RegisterRenderTypes();
        core::ContentRoot::Set(dir.Path());
    }
    // The text in fields is pasted in as it stands, so it must be a complete JSON object. A second
    // call overwrites the same file. The stream is a temporary that dies at the end of its
    // statement, which flushes and closes the file before LoadScene reads it.
    core::SceneResult Load(const std::string& fields) {
        std::ofstream(dir.Path() / "effect.json")
            << R"({"objects": [{"name": "Puff", "components": [{"type": "ParticleSystem", "fields": )" << fields
            << "}]}]}";
        return runtime.Scenes().LoadScene("effect.json");
    }
};

TEST_F(ParticleData, EveryKindOfValueReadsFromTheSceneFile) {
    const core::SceneResult loaded = Load(R"({
        "duration": 0.5, "looping": false, "maxParticles": 64, "seed": 3, "simulationSpace": "Local",
        "startLifetime": [0.6, 1.2], "startSpeed": {"min": 2, "max": 4}, "startSize": 0.3,
        "startColor": {"palette": ["#E63946", [0.1, 0.6, 0.5]]},
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}, {"time": 0.2, "count": 5, "cycles": 2, "interval": 0.1}],
        "shape": {"type": "Sphere", "radius": 0.4},
        "sizeOverLifetime": [[0, 1], [1, 0]],
        "colorOverLifetime": [[0, "#FFFFFF"], [0.7, "#FFFFFF"], [1, "#FFFFFF00"]],
        "sprite": "Square", "additive": true, "gravity": 0.8, "drag": 1.5})");
    ASSERT_TRUE(loaded) << loaded.error;
    const auto* s = runtime.Find("Puff")->GetComponent<ParticleSystem>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->looping);
    EXPECT_EQ(s->simulationSpace, ParticleSpace::Local);
    EXPECT_EQ(s->startLifetime.min, 0.6f);
    EXPECT_EQ(s->startSpeed.max, 4.0f);
    EXPECT_EQ(s->startSize.min, s->startSize.max);
    ASSERT_EQ(s->startColor.palette.size(), 2u);
    // Three numbers leave out the alpha, which then reads as 1.
    EXPECT_EQ(s->startColor.palette[1], (Color{0.1f, 0.6f, 0.5f, 1}));
    ASSERT_EQ(s->bursts.size(), 2u);
    EXPECT_EQ(s->bursts[0].cycles, 1) << "a burst written without cycles fires once";
    EXPECT_EQ(s->bursts[1].interval, 0.1f);
    EXPECT_EQ(s->shape.type, ParticleShapeType::Sphere);
    // Keys are joined by straight lines: a quarter of the way from 1 down to 0 is 0.75.
    EXPECT_EQ(s->sizeOverLifetime.Evaluate(0.25f), 0.75f);
    // 0.85 is midway between the key at 0.7 with alpha 1 and the key at 1 with alpha 0, hence 0.5.
    EXPECT_NEAR(s->colorOverLifetime.Evaluate(0.85f).a, 0.5f, 1e-5f);
    EXPECT_EQ(s->colorOverLifetime.Evaluate(0.3f), (Color{1, 1, 1, 1}));
    EXPECT_EQ(s->sprite, ParticleSprite::Square);
    EXPECT_TRUE(s->additive);
    EXPECT_TRUE(s->IsEmitting()) << "it plays on waking";

    // A single colour and a single number mean constants.
    ASSERT_TRUE(Load(R"({"startColor": "#FFD23F", "colorOverLifetime": [1, 0.5, 0], "sizeOverLifetime": 2})"));
    const auto* plain = runtime.Find("Puff")->GetComponent<ParticleSystem>();
    EXPECT_EQ(plain->startColor.min, plain->startColor.max);
    // Three bare numbers are read as one colour, not as a list of keys, so the value is the same
    // at 0.9 as anywhere else.
    EXPECT_EQ(plain->colorOverLifetime.Evaluate(0.9f), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(plain->sizeOverLifetime.Evaluate(0.1f), 2.0f);
}

TEST_F(ParticleData, BadValuesFailTheLoadNamingTheKey) {
    struct Case {
        const char* fields;
        const char* fragment;
    };
    // The range [4, 2] has its max under its min, and [1, 2, 3] is one number too many for a
    // range. Curve times 0.5 then 0.2 run backwards, and 1.5 is past the end of a life. Gradient
    // keys are counted from 0, so "white" in the second pair is reported as key 1.
    const Case cases[] = {
        {R"({"startSpeed": [4, 2]})", "max below its min"},
        {R"({"startSize": [1, 2, 3]})", "startSize"},
        {R"({"startColor": {"from": "#FFFFFF"}})", "unknown colours key 'from'"},
        {R"({"startColor": "yellow"})", "startColor"},
        {R"({"sizeOverLifetime": [[0.5, 1], [0.2, 0]]})", "falls back"},
        {R"({"sizeOverLifetime": [[0, 1], [1.5, 0]]})", "outside 0..1"},
        {R"({"colorOverLifetime": [[0, "#FFFFFF"], [1, "white"]]})", "gradient key 1"},
        {R"({"sprite": "Heart"})", "sprite is one of SoftDot, Disc, Square, Star"},
        {R"({"shape": {"type": "Box"}})", "shape is one of Point, Sphere, Cone"},
        {R"({"bursts": [{"time": 0, "amount": 3}]})", "amount"},
        {R"({"rate": 10})", "rate"},
    };
    for (const Case& c : cases) {
        const core::SceneResult loaded = Load(c.fields);
        EXPECT_FALSE(loaded) << c.fields;
        // Matching a fragment leaves the rest of the message free to change. The EXPECT forms let
        // the remaining cases run after a mismatch.
        EXPECT_NE(loaded.error.find(c.fragment), std::string::npos) << c.fields << "\n" << loaded.error;
        EXPECT_NE(loaded.error.find("Puff"), std::string::npos) << "names the object: " << loaded.error;
    }
}

} // namespace
} // namespace lurch::engine::render
