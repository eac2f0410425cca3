/*
 * Checks mesh geometry on the CPU, with nothing drawn: the built-in shapes, the rules Validate
 * enforces, merging pieces with MeshBuilder and moving vertices by bones. Much of it concerns
 * winding and normals, as a triangle wound the wrong way disappears when the renderer culls;
 * ExpectOutwardFaces is the shared way to find one. Meshes that a test alters are copied first, so
 * the mesh Primitives returned stays as it was.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lurch::engine::render {
namespace {

using core::Vec3;

// Every triangle's cross(b - a, c - a) must point away from the shape's centre: that is the
// front face the renderer keeps when it culls.
void ExpectOutwardFaces(const Mesh& mesh, const Vec3& centre, const std::string& what) {
    int inward = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        // The corners' average is the triangle's middle, and the sign of the dot product tells
        // which side its front faces. This suits shapes whose faces all look away from the given
        // centre, as those of a convex shape do. A triangle without area gives 0 and counts as
        // inward.
        if (glm::dot(n, (a + b + c) / 3.0f - centre) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << what << ": triangles facing inwards";
}

TEST(Primitives, AreValidClosedShapesOfTheAskedSizeFacingOutwards) {
    struct Case {
        const char* what;
        PrimitiveDesc desc;
        Vec3 size;
    };
    // After the type come size, radius, height, segments, rings and flat. Height is the full
    // height: the capsule of radius 0.5 and height 3 measures 3 with its caps, not 4. A sphere
    // takes its size from the radius alone.
    const Case cases[] = {
        {"box", {PrimitiveType::Box, {2, 1, 4}}, {2, 1, 4}},
        {"cylinder", {PrimitiveType::Cylinder, Vec3(1.0f), 0.5f, 3, 12}, {1, 3, 1}},
        {"faceted cylinder", {PrimitiveType::Cylinder, Vec3(1.0f), 0.5f, 3, 7, 8, true}, {1, 3, 1}},
        {"sphere", {PrimitiveType::Sphere, Vec3(1.0f), 1, 1, 16, 10}, {2, 2, 2}},
        {"faceted sphere", {PrimitiveType::Sphere, Vec3(1.0f), 1, 1, 8, 6, true}, {2, 2, 2}},
        {"capsule", {PrimitiveType::Capsule, Vec3(1.0f), 0.5f, 3, 12, 8}, {1, 3, 1}},
        {"cone", {PrimitiveType::Cone, Vec3(1.0f), 1, 2, 10}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        auto mesh = Primitives::Create(c.desc);
        std::string error;
        EXPECT_TRUE(mesh->Validate(error)) << c.what << ": " << error;
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size()) << c.what;
        EXPECT_GT(mesh->TriangleCount(), 0) << c.what;
        const Bounds& b = mesh->GetBounds();
        // Round shapes reach their radius only at vertices on the axes; allow one segment's sag.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(b.max[axis] - b.min[axis], c.size[axis] + 1e-4f) << c.what << " axis " << axis;
            // A seven-sided cylinder with a vertex on one axis spans 0.5 + 0.5 * cos(pi / 7) =
            // 0.95 of its width there, so a limit of 0.9 lets it through.
            EXPECT_GE(b.max[axis] - b.min[axis], c.size[axis] * 0.9f) << c.what << " axis " << axis;
        }
        ExpectOutwardFaces(*mesh, Vec3(0.0f), c.what);
        // Normals agree with the faces they shade.
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const uint32_t a = mesh->indices[i], bb = mesh->indices[i + 1], cc = mesh->indices[i + 2];
            const Vec3 face = glm::cross(mesh->positions[bb] - mesh->positions[a], mesh->positions[cc] - mesh->positions[a]);
            ASSERT_GT(glm::dot(face, mesh->normals[a]), 0) << c.what << " triangle " << i / 3;
        }
    }
}

TEST(Primitives, BoxFacesShowTexturesUprightAndUnmirroredFromOutside) {
    const auto box = Primitives::Box({2, 3, 4});
    ASSERT_EQ(box->positions.size(), 24u);
    for (size_t face = 0; face < 6; ++face) {
        const size_t first = face * 4;
        const Vec3 n = box->normals[first];
        const Vec3 up = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        // For n = (0, 0, -1) this is cross((0, 1, 0), (0, 0, 1)) = (1, 0, 0): a viewer looking
        // along +z has +x on the right. A mirrored texture would run u the other way and give -1
        // below.
        const Vec3 right = glm::cross(up, -n); // the viewer's right, looking at the face along -n
        Vec3 origin(0.0f), uEnd(0.0f), vEnd(0.0f);
        for (size_t i = first; i < first + 4; ++i) {
            // Corners are found by their uv, so their order within a face is free, but the uvs
            // have to be exactly 0 and 1.
            if (box->uvs[i] == core::Vec2(0, 0)) origin = box->positions[i];
            if (box->uvs[i] == core::Vec2(1, 0)) uEnd = box->positions[i];
            if (box->uvs[i] == core::Vec2(0, 1)) vEnd = box->positions[i];
        }
        EXPECT_GT(glm::dot(glm::normalize(uEnd - origin), right), 0.999f) << "face " << face << " u";
        EXPECT_GT(glm::dot(glm::normalize(vEnd - origin), up), 0.999f) << "face " << face << " v";
    }
}

TEST(Primitives, PlaneFacesUpAndFacetedShapesShareNoVertexBetweenFaces) {
    auto plane = Primitives::Plane(4, 6);
    // A plane has no inside, so a point below it serves as the centre: facing away from that point
    // means facing up.
    ExpectOutwardFaces(*plane, Vec3(0, -1, 0), "plane");
    EXPECT_FLOAT_EQ(plane->GetBounds().max.z - plane->GetBounds().min.z, 6);

    auto faceted = Primitives::Sphere(1, 8, 6, true);
    EXPECT_EQ(faceted->positions.size(), faceted->indices.size());
    for (size_t i = 0; i + 2 < faceted->indices.size(); i += 3) {
        // Normals are read by i without going through the indices, which relies on a flat shape
        // storing three vertices of its own for each triangle, in order.
        EXPECT_EQ(faceted->normals[i], faceted->normals[i + 1]);
        EXPECT_EQ(faceted->normals[i], faceted->normals[i + 2]);
    }
}

TEST(Primitives, SharedHandsOutOneMeshPerDescriptionAndClampsWildCounts) {
    PrimitiveDesc box;
    box.size = {1, 2, 3};
    EXPECT_EQ(Primitives::Shared(box), Primitives::Shared(box));
    PrimitiveDesc other = box;
    other.size.x = 5;
    EXPECT_NE(Primitives::Shared(box), Primitives::Shared(other));

    PrimitiveDesc wild{PrimitiveType::Sphere};
    wild.segments = 1'000'000;
    wild.rings = -4;
    auto sphere = Primitives::Create(wild);
    // The bound is six rows of MAX_SEGMENTS + 1 vertices: a million segments have to be cut to the
    // limit, and -4 rings raised to a small count that still makes a valid mesh.
    EXPECT_LE(sphere->VertexCount(), (Primitives::MAX_SEGMENTS + 1) * 6);
    std::string error;
    EXPECT_TRUE(sphere->Validate(error)) << error;
}

TEST(Mesh, ValidateNamesWhatIsWrong) {
    struct Case {
        const char* what;
        void (*breakIt)(Mesh&);
        const char* fragment;
    };
    // The box has 24 vertices and 36 indices. So index 999 points past the vertices, removing one
    // index leaves 35, which 3 does not divide, and a sub-mesh of 12 starting at 30 would end at
    // 42.
    const Case cases[] = {
        {"short normals", [](Mesh& m) { m.normals.pop_back(); }, "normals"},
        {"index out of range", [](Mesh& m) { m.indices[4] = 999; }, "index 4 is 999"},
        {"partial triangle", [](Mesh& m) { m.indices.pop_back(); }, "whole number of triangles"},
        {"sub-mesh past the end", [](Mesh& m) { m.subMeshes = {{30, 12}}; }, "sub-mesh 0"},
        {"bone past the limit", [](Mesh& m) { m.boneIndices.assign(m.positions.size(), 40); }, "bone index 40"},
        {"not a number", [](Mesh& m) { m.positions[0].x = std::nanf(""); }, "finite"},
    };
    for (const Case& c : cases) {
        Mesh mesh(*Primitives::Box());
        std::string error;
        ASSERT_TRUE(mesh.Validate(error)) << error;
        c.breakIt(mesh);
        EXPECT_FALSE(mesh.Validate(error)) << c.what;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Mesh, RecalculatedNormalsPointOutOfARoundShape) {
    Mesh sphere(*Primitives::Sphere(2, 12, 8));
    // Cleared so that the normals the sphere came with cannot satisfy the check below, which
    // allows about 26 degrees off the radius (cosine 0.9).
    sphere.normals.clear();
    const uint64_t before = sphere.Version();
    sphere.RecalculateNormals();
    EXPECT_GT(sphere.Version(), before);
    for (size_t i = 0; i < sphere.positions.size(); ++i) {
        if (glm::length(sphere.positions[i]) < 0.5f) continue;
        EXPECT_GT(glm::dot(sphere.normals[i], glm::normalize(sphere.positions[i])), 0.9f) << "vertex " << i;
    }
}

TEST(MeshBuilder, MergesPiecesMovedTintedAndGroupedBySubMesh) {
    MeshBuilder builder;
    const auto box = Primitives::Box();
    builder.Append(*box, glm::translate(core::Mat4(1.0f), Vec3(10, 0, 0)), {1, 0, 0, 1}, 0);
    // A mirrored piece keeps facing outwards.
    const core::Mat4 mirrored = glm::translate(core::Mat4(1.0f), Vec3(-10, 0, 0)) * glm::scale(core::Mat4(1.0f), Vec3(-1, 2, 1));
    // A scale of -1 on one axis flips the winding, so the builder has to reverse the corner order
    // of such a piece's triangles. The scale is uneven as well, so transformed normals have to be
    // brought back to length 1.
    builder.Append(*box, mirrored, {0, 0, 1, 1}, 1);
    auto merged = builder.Build("street");
    std::string error;
    ASSERT_TRUE(merged->Validate(error)) << error;
    ASSERT_EQ(merged->SubMeshCount(), 2);
    EXPECT_EQ(merged->GetSubMesh(0).indexCount, box->indices.size());
    EXPECT_EQ(merged->GetSubMesh(1).indexOffset, box->indices.size());
    EXPECT_FLOAT_EQ(merged->GetBounds().max.x, 10.5f);
    EXPECT_FLOAT_EQ(merged->GetBounds().min.x, -10.5f);
    EXPECT_FLOAT_EQ(merged->GetBounds().max.y, 1.0f);
    EXPECT_EQ(merged->colors.front(), (core::Color{1, 0, 0, 1}));
    EXPECT_EQ(merged->colors.back(), (core::Color{0, 0, 1, 1}));

    // Splits the merged mesh into its two pieces by index range, since each needs its own centre
    // for the outward check. The sub-meshes are cleared because their ranges no longer fit the
    // shorter index lists.
    Mesh left(*merged), right(*merged);
    for (auto* part : {&left, &right}) part->subMeshes.clear();
    left.indices.assign(merged->indices.begin() + merged->GetSubMesh(1).indexOffset, merged->indices.end());
    right.indices.assign(merged->indices.begin(), merged->indices.begin() + merged->GetSubMesh(0).indexCount);
    ExpectOutwardFaces(left, {-10, 0, 0}, "mirrored piece");
    ExpectOutwardFaces(right, {10, 0, 0}, "plain piece");
    for (size_t i = 0; i < merged->normals.size(); ++i) EXPECT_NEAR(glm::length(merged->normals[i]), 1, 1e-5f);
}

TEST(SkinnedMeshRenderer, VerticesFollowTheirBonesAndMissingBonesFollowTheRenderer) {
    core::Runtime runtime;
    core::SceneObject& body = runtime.CreateObject("Body");
    core::SceneObject& arm = runtime.CreateObject("Arm", &body.GetTransform());
    auto mesh = std::make_shared<Mesh>(*Primitives::Box(Vec3(0.2f)));
    mesh->boneIndices.assign(mesh->positions.size(), 0);
    for (size_t i = mesh->positions.size() / 2; i < mesh->positions.size(); ++i) mesh->boneIndices[i] = 1;
    // Bone 0 sits at the origin when bound; bone 1 at (1, 0, 0).
    mesh->bindPoses = {core::Mat4(1.0f), glm::translate(core::Mat4(1.0f), Vec3(-1, 0, 0))};
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = mesh;
    skin.bones = {&body.GetTransform(), &arm.GetTransform()};
    body.GetTransform().SetPosition({0, 5, 0});
    arm.GetTransform().SetLocalPosition({3, 0, 0});

    std::vector<core::Mat4> bones;
    skin.BoneMatrices(bones);
    ASSERT_EQ(bones.size(), size_t(Mesh::MAX_BONES));
    // A vertex bound at (1, 0, 0) to bone 1 lands where the arm now is.
    const Vec3 moved(bones[1] * core::Vec4(1, 0, 0, 1));
    // The bind pose takes (1, 0, 0) to bone 1's own origin, and the arm, a child of the body, puts
    // that at (3, 0, 0) + (0, 5, 0).
    EXPECT_NEAR(glm::length(moved - Vec3(3, 5, 0)), 0, 1e-5f);
    const Bounds bounds = skin.WorldBounds();
    // The box reaches x = 0.1. Its vertices on bone 1 are moved by -1 through the bind pose and
    // then by 3 with the arm, so the far side ends at 2.1.
    EXPECT_NEAR(bounds.max.x, 3 - 1 + 0.1f, 1e-4f) << "the arm's half of the box, carried along";

    runtime.DestroyImmediate(&arm);
    skin.BoneMatrices(bones);
    // The list in skin.bones was not edited, so BoneMatrices itself has to notice that the arm is
    // gone. It then uses the renderer's matrix without the bind pose, which would have shifted
    // these vertices by -1.
    EXPECT_EQ(bones[1], body.GetTransform().LocalToWorldMatrix()) << "a destroyed bone rides on the renderer";
}

} // namespace
} // namespace lurch::engine::render
