/*
 * Checks that merging a street's many parts into a few meshes leaves the picture almost unchanged.
 * The scene is built under one root, drawn with each part on its own, then merged by a call to
 * Batch and drawn again. The test compares the draw and shadow caster counts of the two frames,
 * then their colours pixel by pixel. The first frame has to come before the merge, since it is the
 * reference.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/render/StaticBatch.h"
#include "tests/engine/render/RenderFixture.h"

namespace lurch::engine::render::testing {
namespace {

using core::Color;
using core::Vec3;

// A small street corner under one root: ground, painted flat-shaded houses with roofs and
// glowing windows, a squashed post, an unlit sign and a glass pane that stays on its own.
class StaticBatchPicture : public RenderTest {
protected:
    core::SceneObject& Part(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                            const Vec3& position, const Vec3& euler = Vec3(0.0f), const Vec3& scale = Vec3(1.0f),
                            core::SceneObject* parent = nullptr) {
        // Without a parent the part hangs from root, so root must exist before the first call.
        // Position, angles and scale are all relative to that parent.
        core::SceneObject& object = runtime->CreateObject(name, &(parent ? parent : root)->GetTransform());
        object.GetTransform().SetLocalPosition(position);
        object.GetTransform().SetLocalEulerAngles(euler);
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
        object.GetComponent<MeshRenderer>()->mesh = std::move(mesh);
        return object;
    }
    static std::shared_ptr<Material> Flat(const Color& c) {
        // A new material on each call, so the walls and roofs can only be merged by how they look,
        // not by sharing one object.
        auto m = Material::Create(c);
        m->SetFloat("_FlatShading", 1);
        return m;
    }

    void Build() {
        camera = &MakeCamera({0, 3.2f, -3.5f}, {14, 0, 0});
        MakeSun({50, -35, 0});
        root = &runtime->CreateObject("Street");
        // Moved off the origin and turned, so a merge that confused the root's space with the
        // world's would shift the picture.
        root->GetTransform().SetPosition({0.5f, 0, 6});
        root->GetTransform().SetEulerAngles({0, 15, 0});
        auto& ground = root->AddComponent<MeshRenderer>();
        ground.mesh = Primitives::Plane(24, 24);
        ground.SetSharedMaterial(Material::Create({0.55f, 0.55f, 0.58f, 1}));
        const Color walls[] = {{0.95f, 0.72f, 0.5f, 1}, {0.66f, 0.84f, 0.73f, 1}, {0.73f, 0.78f, 0.94f, 1}};
        for (int i = 0; i < 3; ++i) {
            // Houses stand at x = -4.5, 0 and 4.5; being 3 wide, they leave gaps of 1.5 between
            // the walls.
            const float x = -4.5f + 4.5f * float(i);
            core::SceneObject& house = Part("House", Primitives::Box({3, 3, 3}), Flat(walls[i]), {x, 1.5f, 0});
            Part("Roof", Primitives::Box({3.3f, 0.3f, 3.3f}), Flat({0.55f, 0.35f, 0.29f, 1}), {0, 1.65f, 0}, Vec3(0.0f),
                 Vec3(1.0f), &house);
            for (float wx : {-0.7f, 0.7f}) {
                auto glass = Material::Create({0.28f, 0.41f, 0.55f, 1});
                glass->SetColor("_EmissionColor", {0.04f, 0.08f, 0.12f, 1});
                // The wall's front is at z = -1.5 in the house's space. The pane covers -1.55 to
                // -1.49, so it stands out by 0.05 and does not share a plane with the wall.
                Part("Window", Primitives::Box({0.8f, 0.9f, 0.06f}), glass, {wx, 0.4f, -1.52f}, Vec3(0.0f), Vec3(1.0f),
                     &house);
            }
        }
        // The uneven scale stretches the post across but not upwards, so the merge must adjust its
        // normals too, not just its points, for the shading to match.
        Part("Post", Primitives::Cylinder(0.15f, 2.5f, 12), Material::Create({0.2f, 0.22f, 0.25f, 1}),
             {-2.2f, 1.25f, -3}, {0, 30, 0}, {1.4f, 1, 0.8f});
        Part("Bollard", Primitives::Cone(0.3f, 0.8f, 10), Material::Create({0.9f, 0.35f, 0.1f, 1}), {2.2f, 0.4f, -3},
             {0, 40, 0}, {1, 1.3f, 1});
        Part("Sign", Primitives::Box({1.2f, 0.5f, 0.05f}), Material::Create({0.9f, 0.9f, 0.2f, 1}, Shader::Unlit()),
             {0, 2.8f, -3});
        auto pane = Material::Create({0.6f, 0.8f, 1, 0.45f});
        pane->transparent = true;
        Part("Pane", Primitives::Box({1.5f, 1.2f, 0.05f}), pane, {0.5f, 0.8f, -4.5f});
    }

    Camera* camera = nullptr;
    core::SceneObject* root = nullptr;
};

TEST_F(StaticBatchPicture, TheMergedStreetLooksTheSameInAFewDraws) {
    Build();
    auto& batch = root->AddComponent<StaticBatch>();
    // Keeps the parts separate until Batch is called below, so the first frame shows them
    // unmerged.
    batch.batchOnStart = false;
    const Image before = Frame("static_batch_before");
    const int drawsBefore = renderer->LastFrameStats().drawCalls;
    const int castersBefore = renderer->LastFrameStats().shadowCasters;

    batch.Batch();
    const Image after = Frame("static_batch_after");
    const int drawsAfter = renderer->LastFrameStats().drawCalls;
    // Plain Lit, flat shaded, glowing windows, unlit: four looks; the glass pane draws alone.
    EXPECT_EQ(batch.Batches().size(), 4u);
    EXPECT_EQ(drawsAfter, 5) << "before: " << drawsBefore;
    // One ground, three houses, three roofs, six windows, post, bollard, sign and pane: 17.
    EXPECT_EQ(drawsBefore, 17) << "every part on its own";
    EXPECT_LT(renderer->LastFrameStats().shadowCasters, castersBefore);

    ASSERT_EQ(before.width, after.width);
    ASSERT_EQ(before.height, after.height);
    // Colours move from a float uniform into byte vertex colours, so a step or two of 255 is
    // expected everywhere; a triangle edge may land a pixel over on a handful of pixels.
    int worst = 0;
    int off = 0;
    int scenery = 0;
    for (size_t i = 0; i < before.rgba.size(); i += 4) {
        int d = 0;
        // Takes the largest difference among red, green and blue; the fourth byte, alpha, is left
        // out.
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(before.rgba[i + c]) - int(after.rgba[i + c])));
        worst = std::max(worst, d);
        if (d > 3) ++off;
    }
    // A pixel near the top edge stands for the sky. Pixels that differ from it by more than 0.05
    // in some channel count as scenery, and over 28800 of the 57600 must do so.
    const Color sky = Pixel(before, WIDTH / 2, 2);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (!Near(Pixel(before, x, y), sky, 0.05f)) ++scenery;
    EXPECT_GT(scenery, WIDTH * HEIGHT / 2) << "the street fills the picture, so the comparison means something";
    // Whole-number division allows 57600 / 1000 = 57 such pixels.
    EXPECT_LE(off, WIDTH * HEIGHT / 1000) << "pixels that differ by more than 3/255 (worst " << worst << ")";
}

} // namespace
} // namespace lurch::engine::render::testing
