/*
 * Builds small object trees, lets StaticBatch merge their renderers, and compares the merged
 * meshes with the parts vertex by vertex in world space. The first fixture makes its objects in
 * code: Part adds one renderer to the tree, Batch does the merging, and ExpectMergedAs checks the
 * result against a list of parts in the expected order. The second fixture writes a scene file
 * into a temporary folder and loads it, to cover merging at start-up and by a call through
 * reflection. Parts are set up before Batch runs, and what must survive the merge is recorded
 * before it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "tests/support/TempDir.h"

namespace lurch::engine::render {
namespace {

using core::Color;
using core::Vec3;

// Each test gets its own Runtime, so trees built in one test are not there in the next. References
// to objects and renderers are kept while further objects are created, so the tests rely on those
// addresses staying put.
class StaticBatchTest : public ::testing::Test {
protected:
    core::Runtime runtime;

    // Position, euler angles and scale are local to the parent, so a part under a moved or rotated
    // object inherits that placement. A null parent makes the object a root.
    MeshRenderer& Part(const std::string& name, core::SceneObject* parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material, const Vec3& position, const Vec3& euler = Vec3(0.0f),
                       const Vec3& scale = Vec3(1.0f)) {
        core::SceneObject& object = runtime.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        object.GetTransform().SetLocalPosition(position);
        object.GetTransform().SetLocalEulerAngles(euler);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        // A null material is not handed on, which leaves the renderer as AddComponent made it. The
        // "No Material" part depends on this.
        if (material) renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }
    static std::shared_ptr<Material> Wall(const Color& c) { return Material::Create(c); }
    // Two materials from here differ in base colour and in the order of the two Set calls. A
    // comparison of looks that depended on insertion order would split the two panes into separate
    // batches.
    static std::shared_ptr<Material> Glass(const Color& c, bool flatFirst) {
        auto m = Material::Create(c);
        // The order parameters were set in does not make a different look.
        if (flatFirst) m->SetFloat("_FlatShading", 1);
        m->SetColor("_EmissionColor", {0.05f, 0.08f, 0.12f, 1});
        if (!flatFirst) m->SetFloat("_FlatShading", 1);
        return m;
    }
    // The reference points into the live mesh, so a count to be compared across two Batch calls
    // has to be copied out first. An index with no batch makes at() throw, which fails the test
    // instead of reading past the end.
    static const Mesh& BatchMesh(const StaticBatch& batch, int index) {
        return *batch.Batches().at(size_t(index))->GetComponent<MeshRenderer>()->mesh;
    }
};

// Every vertex of each part, where it is in the world and with its colour, in merge order:
// what the merged mesh must reproduce.
void ExpectMergedAs(const core::SceneObject& batchObject, const std::vector<const MeshRenderer*>& parts) {
    const MeshRenderer& merged = *batchObject.GetComponent<MeshRenderer>();
    const Mesh& mesh = *merged.mesh;
    const core::Mat4& world = batchObject.GetTransform().LocalToWorldMatrix();
    // Runs on across the parts and is not reset, so it is the position in the merged mesh. With
    // parts of 24 and 14 vertices, for instance, the third part's first vertex is compared with
    // merged vertex 38.
    size_t v = 0;
    int triangles = 0;
    for (const MeshRenderer* part : parts) {
        const core::Mat4& partWorld = part->GetTransform().LocalToWorldMatrix();
        // Read after the merge, so this also relies on Batch leaving the parts' own materials as
        // they were.
        const Color tint = part->SharedMaterial()->color;
        triangles += part->mesh->TriangleCount();
        for (size_t i = 0; i < part->mesh->positions.size(); ++i, ++v) {
            // Stops before reading past the end when the merged mesh is too short. A fatal failure
            // here leaves only this helper; the calling test carries on with its next line.
            ASSERT_LT(v, mesh.positions.size()) << part->GetSceneObject().Name();
            // The part's positions and the merged ones are in different local spaces, so both are
            // taken to world space before they are compared. The w of 1 makes the translation
            // count.
            const Vec3 expected = Vec3(partWorld * core::Vec4(part->mesh->positions[i], 1));
            const Vec3 actual = Vec3(world * core::Vec4(mesh.positions[v], 1));
            // Positions reach the world through different matrix products and may differ by
            // rounding, hence the tolerance. The colour below is compared exactly, since it should
            // arrive unchanged.
            ASSERT_LT(glm::length(actual - expected), 1e-4f) << part->GetSceneObject().Name() << " vertex " << i;
            ASSERT_EQ(mesh.colors[v], tint) << part->GetSceneObject().Name() << " vertex " << i;
        }
    }
    EXPECT_EQ(mesh.VertexCount(), int(v)) << "nothing but the parts";
    EXPECT_EQ(mesh.TriangleCount(), triangles);
    // Front faces still face out, mirrored parts included: the face's winding agrees with its normal.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        // The cross product points to the side from which a, b, c run counter-clockwise. With a
        // (0,0,0), b (1,0,0), c (0,1,0) and normal (0,0,1) the dot product is 1; with b and c
        // swapped it is -1. A mirroring transform turns the winding over, so the merge has to swap
        // it back. A triangle without area gives 0 and fails too.
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.indices[i]]), 0.0f) << "triangle " << i / 3;
    }
}

TEST_F(StaticBatchTest, MergesPlainOpaqueRenderersPerLookAndLeavesEverythingElseAsItWas) {
    core::SceneObject& street = runtime.CreateObject("Street");
    // The root is moved, turned and unevenly scaled so that merged vertices must really be
    // converted into its space. With an identity root, a missing conversion would go unnoticed.
    street.GetTransform().SetPosition({10, 1, -5});
    street.GetTransform().SetEulerAngles({0, 30, 0});
    street.GetTransform().SetLocalScale({2, 1, 1.5f});
    auto& batch = street.AddComponent<StaticBatch>();
    // Leaves the explicit Batch calls below as the moments when anything is merged, so the counts
    // after each one are exact.
    batch.batchOnStart = false;

    MeshRenderer& base =
        Part("Ground", &street, Primitives::Box({8, 0.2f, 8}), Wall({0.5f, 0.5f, 0.5f, 1}), Vec3(0.0f));
    // Added after its child's, but the root's own renderer comes first.
    MeshRenderer& own = street.AddComponent<MeshRenderer>();
    own.mesh = Primitives::Box({6, 0.1f, 6});
    own.SetSharedMaterial(Wall({0.3f, 0.3f, 0.32f, 1}));

    MeshRenderer& glass1 = Part("Glass 1", &street, Primitives::Box({1, 1, 0.05f}), Glass({0.3f, 0.4f, 0.6f, 1}, true),
                                {1, 2, 3});
    MeshRenderer& wall = Part("Wall", &street, Primitives::Box({3, 1, 0.2f}), Wall({0.9f, 0.7f, 0.5f, 1}), {0, 1, 4},
                              {0, 20, 0});
    // Sits under the wall, so its world matrix combines the street, the wall's 20 degree turn and
    // its own 90 degree turn.
    MeshRenderer& sill = Part("Sill", &wall.GetSceneObject(), Primitives::Cylinder(0.1f, 1, 8), Wall({1, 1, 1, 1}),
                              {0, 0.5f, -0.2f}, {0, 0, 90});
    // The x scale of -1 mirrors the cone, which is the case the winding check in ExpectMergedAs is
    // there for.
    MeshRenderer& mirrored = Part("Mirrored", &street, Primitives::Cone(0.5f, 1, 6), Wall({0.2f, 0.6f, 0.2f, 1}),
                                  {-2, 0.5f, 0}, Vec3(0.0f), {-1, 1, 1});
    // A child of the wall that belongs with the other pane: batches follow the look and not the
    // place in the tree.
    MeshRenderer& glass2 = Part("Glass 2", &wall.GetSceneObject(), Primitives::Box({1, 1, 0.05f}),
                                Glass({0.35f, 0.45f, 0.65f, 1}, false), {0, 0, -0.15f});

    // Left alone, each for its own reason.
    MeshRenderer& pane = Part("Pane", &street, Primitives::Box(), Wall({1, 1, 1, 0.4f}), {3, 1, 0});
    pane.SharedMaterial()->transparent = true;
    MeshRenderer& poster = Part("Poster", &street, Primitives::Plane(), Wall({1, 1, 1, 1}), {3, 2, 0});
    poster.SharedMaterial()->mainTexture = Texture::Solid({1, 0, 0, 1});
    // Red 2 and green 1.5 lie above 1, and nothing else sets this part apart from an ordinary
    // wall.
    MeshRenderer& neon = Part("Neon", &street, Primitives::Box(), Wall({2, 1.5f, 0.5f, 1}), {3, 3, 0});
    MeshRenderer& hidden = Part("Hidden", &street, Primitives::Box(), Wall({1, 1, 1, 1}), {3, 4, 0});
    // Switches off the object and not the renderer, whose own Enabled stays true. That is why it
    // can stand in the untouched list below.
    hidden.GetSceneObject().SetActive(false);
    MeshRenderer& off = Part("Switched Off", &street, Primitives::Box(), Wall({1, 1, 1, 1}), {3, 5, 0});
    // Here the renderer itself is off, so it is checked separately and kept out of the untouched
    // list, whose members must all be enabled.
    off.SetEnabled(false);
    MeshRenderer& bare = Part("No Material", &street, Primitives::Box(), nullptr, {3, 6, 0});
    MeshBuilder twoParts;
    twoParts.Append(*Primitives::Box(), core::Mat4(1.0f), {1, 1, 1, 1}, 0);
    twoParts.Append(*Primitives::Box(), glm::translate(core::Mat4(1.0f), Vec3(0, 1, 0)), {1, 1, 1, 1}, 1);
    MeshRenderer& doubleMaterial = Part("Two Materials", &street, twoParts.Build("two"), Wall({1, 0, 0, 1}), {3, 7, 0});
    // Adds a second material beside the one Part has set, to go with the boxes appended under 0
    // and 1.
    doubleMaterial.materials.push_back(Wall({0, 0, 1, 1}));
    core::SceneObject& body = runtime.CreateObject("Body", &street.GetTransform());
    // Its address goes into a list of MeshRenderer pointers below, so it is a MeshRenderer too,
    // and a search for that type may well come across it. The merge has to leave it out.
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = Primitives::Box();
    skin.SetSharedMaterial(Wall({0.8f, 0.6f, 0.4f, 1}));
    // Has the same grey as the ground and would fit the wall batch. Being outside the street's
    // tree is what keeps it out.
    core::SceneObject& outside = runtime.CreateObject("Outside");
    auto& elsewhere = outside.AddComponent<MeshRenderer>();
    elsewhere.mesh = Primitives::Box();
    elsewhere.SetSharedMaterial(Wall({0.5f, 0.5f, 0.5f, 1}));

    const std::vector<const MeshRenderer*> untouched = {&pane, &poster,         &neon, &hidden,
                                                        &bare, &doubleMaterial, &skin, &elsewhere};
    // Holding shared pointers keeps the old materials alive, so a replacement could not pass the
    // comparison by landing at the same address.
    std::vector<std::shared_ptr<Material>> untouchedMaterials;
    for (const MeshRenderer* r : untouched) untouchedMaterials.push_back(r->SharedMaterial());
    const auto firstWall = own.SharedMaterial();
    // The colour is copied because firstWall shares the material itself; comparing that material
    // with itself after the merge would prove nothing.
    const Color firstWallColor = firstWall->color;

    batch.Batch();

    // Must be fatal, because both entries are read next. The walls come first because the root's
    // own renderer, met first, has the wall look.
    ASSERT_EQ(batch.Batches().size(), 2u);
    const core::SceneObject& walls = *batch.Batches()[0];
    const core::SceneObject& glass = *batch.Batches()[1];
    EXPECT_EQ(walls.Name(), "Static Batch 1");
    EXPECT_EQ(glass.Name(), "Static Batch 2");
    EXPECT_EQ(walls.GetTransform().Parent(), &street.GetTransform());
    EXPECT_EQ(glass.GetTransform().Parent(), &street.GetTransform());
    // Hierarchy order: the root's own renderer, then its children depth first.
    ExpectMergedAs(walls, {&own, &base, &wall, &sill, &mirrored});
    ExpectMergedAs(glass, {&glass1, &glass2});
    EXPECT_EQ(batch.MergedCount(), 7);

    for (const MeshRenderer* r : {&own, &base, &wall, &sill, &mirrored, &glass1, &glass2})
        EXPECT_FALSE(r->Enabled()) << r->GetSceneObject().Name() << " is drawn by the batch now";
    for (size_t i = 0; i < untouched.size(); ++i) {
        EXPECT_TRUE(untouched[i]->Enabled()) << untouched[i]->GetSceneObject().Name();
        EXPECT_EQ(untouched[i]->SharedMaterial(), untouchedMaterials[i]) << untouched[i]->GetSceneObject().Name();
    }
    EXPECT_FALSE(off.Enabled()) << "stays off";

    const Material& wallMaterial = *walls.GetComponent<MeshRenderer>()->SharedMaterial();
    const Material& glassMaterial = *glass.GetComponent<MeshRenderer>()->SharedMaterial();
    // The parts' colours now live in the vertices, so the shared material has to be plain white
    // for each part to keep its own colour.
    EXPECT_EQ(wallMaterial.color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(glassMaterial.color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(glassMaterial.GetFloat("_FlatShading"), 1);
    EXPECT_EQ(glassMaterial.GetColor("_EmissionColor"), (Color{0.05f, 0.08f, 0.12f, 1}));
    EXPECT_EQ(wallMaterial.GetShader(), Shader::Lit());
    EXPECT_NE(&wallMaterial, firstWall.get()) << "a copy: the part's own material is not repainted";
    EXPECT_EQ(firstWall->color, firstWallColor);

    // Again: nothing new to merge, so nothing changes.
    const int children = street.GetTransform().ChildCount();
    // The count is taken by value; a reference to the mesh would follow any change and always
    // match.
    const int wallVertices = BatchMesh(batch, 0).VertexCount();
    batch.Batch();
    EXPECT_EQ(batch.Batches().size(), 2u);
    EXPECT_EQ(street.GetTransform().ChildCount(), children);
    EXPECT_EQ(BatchMesh(batch, 0).VertexCount(), wallVertices);
    // The count is a running total and not the result of the last call: the second Batch merges
    // nothing, yet it stays at five walls plus two panes.
    EXPECT_EQ(batch.MergedCount(), 7);
    // The batch objects are children of the street with enabled, opaque renderers of their own, so
    // a second pass meets them as possible parts.
    EXPECT_TRUE(walls.GetComponent<MeshRenderer>()->Enabled()) << "a batch is never merged into another";

    // Scenery added later goes into a batch of its own; what was merged stays merged once.
    MeshRenderer& late = Part("Late", &street, Primitives::Box(), Wall({0.1f, 0.2f, 0.3f, 1}), {0, 0, -3});
    wall.SetEnabled(true); // game code turning a merged part back on does not get it merged twice
    batch.Batch();
    ASSERT_EQ(batch.Batches().size(), 3u);
    EXPECT_EQ(batch.Batches()[2]->Name(), "Static Batch 3");
    // The late box has the wall look, yet it gets a new batch instead of joining the first. The
    // wall that was turned back on must not show up beside it.
    ExpectMergedAs(*batch.Batches()[2], {&late});
    EXPECT_EQ(BatchMesh(batch, 0).VertexCount(), wallVertices);
}

TEST_F(StaticBatchTest, PartsDifferingInAnythingButColourGoToSeparateBatches) {
    struct Case {
        const char* what;
        // Applied to part B after both parts exist and before Batch, so it is the one difference
        // between A and B apart from their position.
        std::function<void(MeshRenderer&)> change;
        size_t batches;
    };
    const std::vector<Case> cases = {
        {"only the colour", [](MeshRenderer& r) { r.SharedMaterial()->color = {0.1f, 0.9f, 0.1f, 1}; }, 1},
        {"the same parameters in another material",
         [](MeshRenderer& r) { r.SetSharedMaterial(r.SharedMaterial()->Clone()); }, 1},
        {"shader", [](MeshRenderer& r) { r.SharedMaterial()->SetShader(Shader::Unlit()); }, 2},
        {"double sided", [](MeshRenderer& r) { r.SharedMaterial()->doubleSided = true; }, 2},
        {"a float parameter's value", [](MeshRenderer& r) { r.SharedMaterial()->SetFloat("_FlatShading", 0); }, 2},
        {"a float parameter more", [](MeshRenderer& r) { r.SharedMaterial()->SetFloat("_Speed", 2); }, 2},
        {"a colour parameter",
         [](MeshRenderer& r) { r.SharedMaterial()->SetColor("_EmissionColor", {0.1f, 0, 0, 1}); }, 2},
        {"casting no shadow", [](MeshRenderer& r) { r.castShadows = false; }, 2},
        {"receiving no shadow", [](MeshRenderer& r) { r.receiveShadows = false; }, 2},
        {"the layer", [](MeshRenderer& r) { r.GetSceneObject().SetLayer(3); }, 2},
    };
    for (const Case& c : cases) {
        // Roots of earlier cases stay in the runtime. Each StaticBatch covers its own tree, so the
        // cases do not mix.
        core::SceneObject& root = runtime.CreateObject(std::string("Root ") + c.what);
        auto& batch = root.AddComponent<StaticBatch>();
        auto base = Material::Create({0.5f, 0.4f, 0.3f, 1});
        base->SetFloat("_FlatShading", 1);
        Part("A", &root, Primitives::Box(), base, Vec3(0.0f));
        // B needs its own copy of the material. If both parts shared one, a change made through B
        // would reach A as well and the two would never differ.
        MeshRenderer& other = Part("B", &root, Primitives::Box(), base->Clone(), {2, 0, 0});
        c.change(other);
        batch.Batch();
        ASSERT_EQ(batch.Batches().size(), c.batches) << c.what;
        // Both parts count as merged even with two batches, so a part that is alone with its look
        // still gets a batch.
        EXPECT_EQ(batch.MergedCount(), 2) << c.what;
        // A is met first, so with two batches the last one is B's and must carry B's settings.
        // With one batch, A and B agree on everything compared here.
        EXPECT_EQ(batch.Batches().back()->Layer(), other.GetSceneObject().Layer()) << c.what;
        const MeshRenderer& last = *batch.Batches().back()->GetComponent<MeshRenderer>();
        EXPECT_EQ(last.castShadows, other.castShadows) << c.what;
        EXPECT_EQ(last.receiveShadows, other.receiveShadows) << c.what;
        EXPECT_EQ(last.SharedMaterial()->doubleSided, other.SharedMaterial()->doubleSided) << c.what;
        EXPECT_EQ(last.SharedMaterial()->GetShader(), other.SharedMaterial()->GetShader()) << c.what;
    }
}

TEST_F(StaticBatchTest, MeshesWithoutNormalsKeepTheSmoothNormalsTheyWouldBeDrawnWith) {
    core::SceneObject& root = runtime.CreateObject("Root");
    // Works on a copy, so clearing the normals does not reach the mesh that Primitives returned.
    auto bare = std::make_shared<Mesh>(*Primitives::Sphere(1, 8, 6));
    bare->normals.clear();
    bare->MarkChanged();
    Part("Ball", &root, bare, Material::Create({1, 1, 1, 1}), Vec3(0.0f));
    // Root and ball both have an identity transform, so the merged normals can be compared with
    // the local ones without turning them first.
    root.AddComponent<StaticBatch>().Batch();
    Mesh smooth(*bare);
    smooth.RecalculateNormals();
    const Mesh& merged = BatchMesh(*root.GetComponent<StaticBatch>(), 0);
    ASSERT_EQ(merged.normals.size(), smooth.normals.size());
    for (size_t i = 0; i < smooth.normals.size(); ++i)
        ASSERT_LT(glm::length(merged.normals[i] - glm::normalize(smooth.normals[i])), 1e-5f) << "vertex " << i;
}

TEST_F(StaticBatchTest, ARootScaledToNothingMergesNothingAndSaysSo) {
    core::SceneObject& root = runtime.CreateObject("Flat");
    // A y scale of 0 makes the determinant 1 * 0 * 1 = 0, so the root's matrix has no inverse and
    // world positions cannot be brought into its space.
    root.GetTransform().SetLocalScale({1, 0, 1});
    MeshRenderer& part = Part("Box", &root, Primitives::Box(), Material::Create({1, 1, 1, 1}), Vec3(0.0f));
    // Has to exist before Batch runs, or the warning would not be captured.
    core::LogCapture log;
    auto& batch = root.AddComponent<StaticBatch>();
    batch.Batch();
    EXPECT_TRUE(batch.Batches().empty());
    // A merge that does not happen must leave the parts drawing themselves, or they would vanish.
    EXPECT_TRUE(part.Enabled());
    EXPECT_TRUE(log.Contains("StaticBatch on 'Flat'", core::LogLevel::Warning));
}

class StaticBatchScene : public ::testing::Test {
protected:
    testing::TempDir dir;
    core::Runtime runtime;

    void SetUp() override {
        // Comes before any load, so that the component names in the scene text can be matched to
        // their types.
        RegisterRenderTypes();
        core::ContentRoot::Set(dir.Path());
    }
    // The argument is pasted into the scene as it stands, so it must be a complete JSON object;
    // "{}" keeps the component's defaults.
    core::SceneResult Load(const std::string& batchFields) {
        const std::string box =
            R"({"type": "MeshRenderer", "fields": {"mesh": "box", "material": {"color": "#C0A080"}}})";
        // The stream is a temporary that is destroyed at the end of this statement. That flushes
        // and closes the file before LoadScene opens it.
        std::ofstream(dir.Path() / "street.json") << R"({"objects": [{"name": "Facades", "components": [
            {"type": "StaticBatch", "fields": )" << batchFields << R"(}], "children": [
            {"name": "House 1", "position": [0, 0, 0], "components": [)" << box << R"(]},
            {"name": "House 2", "position": [9, 0, 0], "components": [)" << box << R"(]}]}]})";
        return runtime.Scenes().LoadScene("street.json");
    }
};

TEST_F(StaticBatchScene, SceneFilesBatchAtStartOrWhenCalled) {
    core::SceneResult loaded = Load("{}");
    ASSERT_TRUE(loaded) << loaded.error;
    runtime.Frame(1.0 / 60);
    auto* batch = runtime.Find("Facades")->GetComponent<StaticBatch>();
    ASSERT_NE(batch, nullptr);
    // Both houses use the same box text and so the same look, which gives one batch for two parts.
    ASSERT_EQ(batch->Batches().size(), 1u);
    EXPECT_EQ(batch->MergedCount(), 2);
    const MeshRenderer* house = runtime.Find("House 2")->GetComponent<MeshRenderer>();
    ASSERT_NE(house, nullptr) << "game code still finds the original";
    EXPECT_FALSE(house->Enabled());
}

TEST_F(StaticBatchScene, WithoutBatchOnStartItWaitsForBatch) {
    core::SceneResult loaded = Load(R"({"batchOnStart": false})");
    ASSERT_TRUE(loaded) << loaded.error;
    // The same single frame merges the houses in the test above, so an empty list here comes from
    // the flag and not from a missing start.
    runtime.Frame(1.0 / 60);
    auto* batch = runtime.Find("Facades")->GetComponent<StaticBatch>();
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->Batches().empty());
    EXPECT_TRUE(runtime.Find("House 1")->GetComponent<MeshRenderer>()->Enabled());
    // Scene listeners call it by name.
    ASSERT_TRUE(core::Reflect::Invoke(*batch, "Batch"));
    EXPECT_EQ(batch->Batches().size(), 1u);
    EXPECT_FALSE(runtime.Find("House 1")->GetComponent<MeshRenderer>()->Enabled());
}

} // namespace
} // namespace lurch::engine::render
