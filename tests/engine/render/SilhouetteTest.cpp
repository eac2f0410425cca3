#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Silhouette.h"

namespace lurch::engine::render {
namespace {

using core::Vec2;
using core::Vec3;

float PolygonArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::abs(area) / 2;
}

float TrianglesArea(const std::vector<Vec2>& p, const std::vector<uint32_t>& triangles) {
    float area = 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec2 a = p[triangles[t]], b = p[triangles[t + 1]], c = p[triangles[t + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Concave shapes are where a fan from one corner goes wrong: the triangles must tile the shape,
// no more and no less, whichever way its corners run.
TEST(Silhouette, TrianglesTileConcaveShapesInEitherWinding) {
    const std::vector<std::vector<Vec2>> shapes = {
        {{0, 0}, {2, 0}, {2, 1}, {0, 1}},                                          // a bar
        {{-0.3f, 0.42f}, {-0.02f, 0.42f}, {0.3f, 0}, {-0.02f, -0.42f}, {-0.3f, -0.42f}, {0.02f, 0}}, // an arrow head
        {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},             // a U
    };
    for (std::vector<Vec2> shape : shapes) {
        for (int winding = 0; winding < 2; ++winding) {
            SCOPED_TRACE(std::to_string(shape.size()) + " corners, winding " + std::to_string(winding));
            const std::vector<uint32_t> triangles = Silhouette::Triangulate(shape);
            ASSERT_EQ(triangles.size(), (shape.size() - 2) * 3);
            EXPECT_NEAR(TrianglesArea(shape, triangles), PolygonArea(shape), 1e-5f);
            std::reverse(shape.begin(), shape.end());
        }
    }
    EXPECT_TRUE(Silhouette::Triangulate({{0, 0}, {1, 0}}).empty());
}

TEST(Silhouette, AGrownShapeKeepsItsDistanceOnEverySide) {
    // A square grows into a square; the notch of a U narrows by the rim on both sides.
    const std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_NEAR(PolygonArea(Silhouette::Grow(square, 0.1f)), 1.2f * 1.2f, 1e-5f);
    const std::vector<Vec2> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<Vec2> grown = Silhouette::Grow(u, 0.1f);
    ASSERT_EQ(grown.size(), u.size());
    EXPECT_NEAR(grown[4].x, 1.9f, 1e-5f); // the inner corners move into the notch
    EXPECT_NEAR(grown[5].x, 1.1f, 1e-5f);
    EXPECT_NEAR(grown[4].y, 1.1f, 1e-5f);
    // A sharp spike is mitred no further than three rims out.
    const std::vector<Vec2> spike = {{0, 0}, {10, 0.2f}, {0, 0.4f}};
    for (const Vec2& p : Silhouette::Grow(spike, 0.1f)) EXPECT_LT(p.x, 10.31f);
}

TEST(Silhouette, RimsSitBehindFillsAndDetailsInFrontAllFacingTheViewer) {
    const core::Color fill{1, 0.8f, 0.1f, 1}, rim{0.05f, 0.05f, 0.05f, 1}, mark{0.2f, 0.2f, 0.2f, 1};
    Silhouette sign;
    sign.AddCircle({0, 0}, 0.4f, fill, 16);
    sign.AddBar({0, 0}, {1, 0}, 0.2f, fill);
    sign.AddDetail({{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}}, mark);
    const auto mesh = sign.Build("sign", 0.05f, rim);
    std::string error;
    ASSERT_TRUE(mesh->Validate(error)) << error;
    float rimZ = 0, fillZ = 0, markZ = 0, rimRight = 0, fillRight = 0;
    for (int i = 0; i < mesh->VertexCount(); ++i) {
        const Vec3 p = mesh->positions[size_t(i)];
        const core::Color c = mesh->colors[size_t(i)];
        if (c == rim) rimZ = p.z, rimRight = std::max(rimRight, p.x);
        if (c == fill) fillZ = p.z, fillRight = std::max(fillRight, p.x);
        if (c == mark) markZ = p.z;
    }
    EXPECT_GT(rimZ, fillZ) << "seen from -Z the rim is behind";
    EXPECT_LT(markZ, fillZ);
    EXPECT_NEAR(rimRight - fillRight, 0.05f, 1e-5f);
    // Front faces wind clockwise seen from the front, which here is -Z.
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        const Vec3 a = mesh->positions[mesh->indices[t]], b = mesh->positions[mesh->indices[t + 1]],
                   c = mesh->positions[mesh->indices[t + 2]];
        ASSERT_LT(glm::cross(b - a, c - a).z, 0) << "triangle " << t / 3;
    }
    EXPECT_EQ(Silhouette().Build("empty", 0.05f, rim)->VertexCount(), 0);
}

} // namespace
} // namespace lurch::engine::render
