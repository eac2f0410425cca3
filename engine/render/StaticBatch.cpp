/*
 * Merges the untextured, non-transparent mesh renderers under an object into one mesh per distinct
 * look, moving each part's colour into its vertices so that colour alone never splits a group.
 * Batch first reads: it collects the renderers, filters them and appends their geometry, in the
 * root's space, to the group with the same Look. Only then does it change the scene, creating a
 * child object per group and disabling the parts. The lists `merged` and `batches` carry over
 * between calls, so calling Batch again takes up only renderers not merged before.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"

namespace lurch::engine::render {

namespace {

// Everything that makes a merged part look different, except its colour. Values are compared
// bit for bit, so a parameter never decides "close enough".
struct Look {
    // Compared by address: two Shader objects with the same source still count as different looks.
    const Shader* shader = nullptr;
    bool doubleSided = false;
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0; // cameras pick what they draw by layer
    std::vector<std::pair<std::string, uint32_t>> floats;                // by name
    std::vector<std::pair<std::string, std::array<uint32_t, 4>>> colors; // by name
    bool operator==(const Look&) const = default;
};

Look LookOf(const MeshRenderer& renderer, const Material& material) {
    Look look;
    look.shader = material.GetShader().get();
    look.doubleSided = material.doubleSided;
    look.castShadows = renderer.castShadows;
    look.receiveShadows = renderer.receiveShadows;
    look.layer = renderer.GetSceneObject().Layer();
    // Comparing bits keeps 0.0 and -0.0 apart, and lets a NaN equal another with the same bits,
    // which a float comparison would not.
    for (const auto& [name, value] : material.Floats()) look.floats.emplace_back(name, std::bit_cast<uint32_t>(value));
    for (const auto& [name, c] : material.Colors()) {
        const std::array<uint32_t, 4> bits{std::bit_cast<uint32_t>(c.r), std::bit_cast<uint32_t>(c.g),
                                           std::bit_cast<uint32_t>(c.b), std::bit_cast<uint32_t>(c.a)};
        look.colors.emplace_back(name, bits);
    }
    // Sorted by name so that two materials holding the same values match whatever order they list
    // them in.
    std::sort(look.floats.begin(), look.floats.end());
    std::sort(look.colors.begin(), look.colors.end());
    return look;
}

// A NaN component fails both comparisons, so such a colour is refused too.
bool InUnitRange(const core::Color& c) {
    auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; };
    return unit(c.r) && unit(c.g) && unit(c.b) && unit(c.a);
}

// The one material `renderer` draws all its triangles with, when it may be merged; else null.
const std::shared_ptr<Material>* MergeableMaterial(const MeshRenderer& renderer) {
    // Subclasses (skinned meshes) place their vertices themselves.
    if (typeid(renderer) != typeid(MeshRenderer) || !renderer.IsActiveAndEnabled()) return nullptr;
    const Mesh* mesh = renderer.mesh.get();
    if (!mesh || mesh->TriangleCount() == 0) return nullptr;
    // One material has to cover the whole mesh: either the list holds exactly one, or there is
    // just one submesh, which then takes the first entry. Two materials on two submeshes are
    // refused.
    if (renderer.materials.size() != 1 && mesh->SubMeshCount() != 1) return nullptr;
    const std::shared_ptr<Material>* material = renderer.materials.empty() ? nullptr : &renderer.materials.front();
    // Look records neither transparency nor the texture, so both must be ruled out here; otherwise
    // materials differing only in texture would be merged as equal.
    if (!material || !*material || (*material)->transparent || (*material)->mainTexture) return nullptr;
    // Vertex colours are stored as bytes: a colour outside 0..1 would come out clipped.
    if (!InUnitRange((*material)->color)) return nullptr;
    // The renderer does not draw a broken mesh (and says why); the batch leaves it to that.
    std::string error;
    if (!mesh->Validate(error)) return nullptr;
    return material;
}

// Depth first, each object's own renderers before its children's: the order scene files list them.
void Collect(const core::Transform& at, const std::unordered_set<const core::SceneObject*>& skip,
             std::vector<MeshRenderer*>& out) {
    const core::SceneObject& object = at.GetSceneObject();
    // An inactive object ends the walk for its whole subtree, whereas a skipped one loses only its
    // own renderers and its children are still visited.
    if (!object.ActiveInHierarchy()) return;
    if (!skip.contains(&object))
        for (const auto& component : object.Components())
            if (auto* renderer = dynamic_cast<MeshRenderer*>(component.get())) out.push_back(renderer);
    for (const core::Transform* child : at.Children()) Collect(*child, skip, out);
}

// One merged mesh in the making: `first` is the material to clone for it, and `parts` are the
// renderers to disable once it exists.
struct Group {
    Look look;
    std::shared_ptr<Material> first;
    MeshBuilder builder;
    std::vector<MeshRenderer*> parts;
};

} // namespace

void StaticBatch::Describe(core::TypeBuilder<StaticBatch>& t) {
    t.Field("batchOnStart", &StaticBatch::batchOnStart).Method("Batch", &StaticBatch::Batch);
}

void StaticBatch::Start() {
    if (batchOnStart) Batch();
}

void StaticBatch::Batch() {
    const core::Mat4& rootWorld = GetTransform().LocalToWorldMatrix();
    // A determinant near zero means the matrix cannot be usefully inverted. A scale of 0.001 on
    // each axis gives 1e-9 and passes; 0.00001 gives 1e-15 and is refused.
    const float determinant = glm::determinant(rootWorld);
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f) {
        core::Log::Warning("StaticBatch on '" + GetSceneObject().Path() +
                           "': its object is scaled to nothing, so there is no space to merge into; nothing merged");
        return;
    }
    const core::Mat4 toRoot = glm::inverse(rootWorld);

    // Objects made by earlier calls are children of this one, so the walk would find them and
    // merge their meshes a second time.
    std::unordered_set<const core::SceneObject*> outputs;
    for (const auto& batch : batches)
        if (batch) outputs.insert(batch.Get());
    // Merged parts are disabled and would normally be refused anyway; this also covers one that
    // was enabled again since.
    std::unordered_set<const MeshRenderer*> done;
    for (const auto& part : merged)
        if (part) done.insert(part.Get());
    std::vector<MeshRenderer*> found;
    Collect(GetTransform(), outputs, found);

    std::vector<Group> groups;
    int mergedNow = 0;
    for (MeshRenderer* renderer : found) {
        if (done.contains(renderer)) continue;
        const std::shared_ptr<Material>* material = MergeableMaterial(*renderer);
        if (!material) continue;
        Look look = LookOf(*renderer, **material);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.look == look; });
        if (group == groups.end()) {
            groups.push_back({std::move(look), *material, {}, {}});
            // push_back may move the storage, so the iterator has to be taken afresh.
            group = groups.end() - 1;
        }
        // Part space to world, then world to the root's space. With the root at x = 10 and a part
        // at x = 12, both unrotated and unscaled, the part's origin lands at x = 2. The position
        // is fixed at this moment: a part moved later leaves its merged copy behind.
        const core::Mat4 matrix = toRoot * renderer->GetTransform().LocalToWorldMatrix();
        const Mesh& mesh = *renderer->mesh;
        if (mesh.normals.empty()) {
            // Drawn alone it would get smooth normals on upload; the merged copy needs the same.
            Mesh smooth(mesh);
            smooth.RecalculateNormals();
            group->builder.Append(smooth, matrix, (*material)->color);
        } else {
            group->builder.Append(mesh, matrix, (*material)->color);
        }
        group->parts.push_back(renderer);
        ++mergedNow;
    }

    // A group with a single part is rebuilt as well, so a renderer unlike all others also gets a
    // batch object.
    for (Group& group : groups) {
        // Numbering goes on from the batches already made, so a later call does not start at 1
        // again.
        const std::string name = "Static Batch " + std::to_string(batches.size() + 1);
        core::SceneObject& object = GetRuntime().CreateObject(name, &GetTransform());
        object.SetLayer(group.look.layer);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = group.builder.Build(GetSceneObject().Name() + " " + name);
        // Cloned because the original may still be in use by other renderers, which would turn
        // white with it.
        std::shared_ptr<Material> material = group.first->Clone();
        material->color = {1, 1, 1, 1}; // each part's colour is in its vertices
        renderer.SetSharedMaterial(std::move(material));
        renderer.castShadows = group.look.castShadows;
        renderer.receiveShadows = group.look.receiveShadows;
        for (MeshRenderer* part : group.parts) {
            // Parts are switched off rather than destroyed, so their objects and other components
            // stay in the scene.
            part->SetEnabled(false);
            merged.emplace_back(part);
        }
        batches.emplace_back(&object);
    }
    if (mergedNow > 0)
        core::Log::Debug("StaticBatch on '" + GetSceneObject().Path() + "': " + std::to_string(mergedNow) +
                         " renderers merged into " + std::to_string(groups.size()) + " draws");
}

} // namespace lurch::engine::render
