/*
 * Keeps a mesh's identity, version and cached bounds, and derives, reshapes and checks its arrays.
 * MarkChanged raises the version and marks the bounds as stale; GetBounds computes them again on
 * its next call. RecalculateNormals and Faceted skip triangles that point past the vertices, while
 * Validate reports them as errors.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/render/detail/AssetId.h"

namespace lurch::engine::render {

using core::Vec3;

Mesh::Mesh() : id(detail::NextAssetId()) {}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id(detail::NextAssetId()) {}

// The copy takes the arrays but gets a new id, and its version and bounds start afresh from the
// defaults in the class. An array added to the class must be listed here too, or copies will lack
// it.
Mesh::Mesh(const Mesh& other)
    : name(other.name), positions(other.positions), normals(other.normals), uvs(other.uvs), colors(other.colors),
      boneIndices(other.boneIndices), indices(other.indices), subMeshes(other.subMeshes), bindPoses(other.bindPoses),
      id(detail::NextAssetId()) {}

void Mesh::MarkChanged() {
    ++version;
    boundsDirty = true;
}

// Computes on demand and keeps the result until MarkChanged. Although const, the call may write to
// the cache, so threads must not share a mesh whose bounds are stale without locking.
const Bounds& Mesh::GetBounds() const {
    if (boundsDirty) {
        bounds = Bounds{};
        for (const Vec3& p : positions) bounds.Encapsulate(p);
        boundsDirty = false;
    }
    return bounds;
}

SubMesh Mesh::GetSubMesh(int index) const {
    // A mesh without sub-meshes answers with its whole index list, and does so for whatever index
    // is asked.
    if (subMeshes.empty()) return {0, uint32_t(indices.size())};
    // An index out of range yields an empty range, so the caller draws nothing.
    if (index < 0 || size_t(index) >= subMeshes.size()) return {};
    return subMeshes[size_t(index)];
}

// Adds each face's cross product to its three corners, then normalises the sums. A right triangle
// with legs of 2 adds a vector of length 4 and one with legs of 1 a vector of length 1, so the
// first counts four times as much.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised: longer for bigger faces, so big faces weigh more.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        // Vertices that no face uses, or whose faces have no area or cancel out, have no direction
        // to normalise. They point up, which avoids dividing by zero.
        n = length > 1e-12f ? n / length : Vec3(0, 1, 0);
    }
    MarkChanged();
}

// Gives every kept triangle three vertices of its own, so a mesh of 8 vertices and 12 triangles
// comes out with 36 vertices.
std::shared_ptr<Mesh> Mesh::Faceted() const {
    auto out = std::make_shared<Mesh>(name);
    out->bindPoses = bindPoses;
    // Drops an incomplete last triangle: 7 indices count as 6.
    const size_t count = indices.size() - indices.size() % 3;
    out->positions.reserve(count);
    out->normals.reserve(count);
    for (int s = 0; s < SubMeshCount(); ++s) {
        const SubMesh sub = GetSubMesh(s);
        // Where this sub-mesh starts in the new list. The old offset cannot be reused, since
        // skipped triangles shift everything after them.
        const uint32_t first = uint32_t(out->indices.size());
        for (uint32_t i = sub.indexOffset; i + 2 < sub.indexOffset + sub.indexCount && i + 2 < count; i += 3) {
            const uint32_t tri[3] = {indices[i], indices[i + 1], indices[i + 2]};
            bool inRange = true;
            for (uint32_t v : tri) inRange = inRange && v < positions.size();
            if (!inRange) continue;
            Vec3 n = glm::cross(positions[tri[1]] - positions[tri[0]], positions[tri[2]] - positions[tri[0]]);
            const float length = glm::length(n);
            n = length > 1e-12f ? n / length : Vec3(0, 1, 0);
            for (uint32_t v : tri) {
                out->indices.push_back(uint32_t(out->positions.size()));
                out->positions.push_back(positions[v]);
                out->normals.push_back(n);
                // Optional arrays are carried over only when they have one entry per vertex;
                // otherwise the result's array stays empty and `v` is never used to index a
                // shorter one.
                if (uvs.size() == positions.size()) out->uvs.push_back(uvs[v]);
                if (colors.size() == positions.size()) out->colors.push_back(colors[v]);
                if (boneIndices.size() == positions.size()) out->boneIndices.push_back(boneIndices[v]);
            }
        }
        // A sub-mesh that lost all its triangles is still added with a count of zero, so the later
        // ones keep their numbers and with them their material slots.
        if (!subMeshes.empty()) out->subMeshes.push_back({first, uint32_t(out->indices.size()) - first});
    }
    return out;
}

// Stops at the first problem and describes that one. The order matters little to callers, but an
// empty optional array passes, as do a mesh with no vertices and no indices.
bool Mesh::Validate(std::string& error) const {
    const size_t n = positions.size();
    auto sized = [&](size_t size, const char* what) {
        if (size == 0 || size == n) return true;
        error = std::string(what) + " has " + std::to_string(size) + " entries for " + std::to_string(n) + " vertices";
        return false;
    };
    if (!sized(normals.size(), "normals") || !sized(uvs.size(), "uvs") || !sized(colors.size(), "colors") ||
        !sized(boneIndices.size(), "boneIndices"))
        return false;
    if (indices.size() % 3 != 0) {
        error = std::to_string(indices.size()) + " indices is not a whole number of triangles";
        return false;
    }
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n) {
            error = "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", past the last of " +
                    std::to_string(n) + " vertices";
            return false;
        }
    // The sum is made in 64 bits: in 32 bits an offset of 4294967295 plus a count of 3 would wrap
    // to 2 and seem to fit.
    for (size_t s = 0; s < subMeshes.size(); ++s)
        if (uint64_t(subMeshes[s].indexOffset) + subMeshes[s].indexCount > indices.size() ||
            subMeshes[s].indexCount % 3 != 0) {
            error = "sub-mesh " + std::to_string(s) + " does not cover whole triangles inside the index list";
            return false;
        }
    // Bones count from zero, so with a limit of 32 the highest index accepted is 31.
    for (uint8_t bone : boneIndices)
        if (bone >= MAX_BONES) {
            error = "bone index " + std::to_string(bone) + " is past the limit of " + std::to_string(MAX_BONES);
            return false;
        }
    for (const Vec3& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            error = "a vertex position is not a finite number";
            return false;
        }
    return true;
}

} // namespace lurch::engine::render
