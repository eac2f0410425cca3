/*
 * Collects what a frame draws in one walk over the active objects: mesh items with their bones,
 * cameras, particles, one light and one volume. Gather empties the previous results first and
 * sorts the cameras last. The results point into the scene and the GPU cache, so they must not
 * outlive either.
 */
#include "engine/render/detail/FrameScene.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/detail/GpuCache.h"

namespace lurch::engine::render::detail {

namespace {
// The strongest channel counts, so pure blue at intensity 2 rates the same as white at 2.
float Brightness(const Light& light) {
    return light.intensity * std::max({light.color.r, light.color.g, light.color.b});
}
} // namespace

void FrameScene::Gather(const core::Runtime& runtime, GpuCache& cache, const Material& fallback) {
    items.clear();
    bones.clear();
    cameras.clear();
    sun = nullptr;
    volume = nullptr;
    particles.Clear();
    std::vector<core::Mat4> boneScratch;
    for (core::SceneObject* object : runtime.AllObjects()) {
        if (!object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            core::Component* c = component.get();
            if (!c->IsBehaviour() || !c->Enabled() || c->IsDestroyPending()) continue;
            if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
                const GpuMesh* gpu = cache.MeshFor(renderer->mesh);
                if (!gpu) continue;
                DrawItem base;
                base.mesh = gpu;
                base.layer = object->Layer();
                base.castShadows = renderer->castShadows;
                base.receiveShadows = renderer->receiveShadows;
                base.bounds = renderer->WorldBounds();
                if (renderer->IsSkinned()) {
                    static_cast<const SkinnedMeshRenderer*>(renderer)->BoneMatrices(boneScratch);
                    // All skinned renderers share one bone array, so the offset is taken before
                    // appending: with 40 matrices stored, the next renderer starts at 40.
                    base.boneOffset = int(bones.size());
                    bones.insert(bones.end(), boneScratch.begin(), boneScratch.end());
                } else {
                    base.model = object->GetTransform().LocalToWorldMatrix();
                    // The inverse transpose keeps normals perpendicular to their surface under
                    // uneven scaling.
                    base.normalMatrix = glm::transpose(glm::inverse(glm::mat3(base.model)));
                    // A negative determinant means the triangles' winding is reversed: scale (-1,
                    // 1, 1) gives -1, while (-1, -1, 1) gives +1 and needs no correction.
                    base.mirrored = glm::determinant(glm::mat3(base.model)) < 0;
                }
                const Mesh& mesh = *renderer->mesh;
                for (int s = 0; s < mesh.SubMeshCount(); ++s) {
                    DrawItem item = base;
                    item.subMesh = mesh.GetSubMesh(s);
                    if (item.subMesh.indexCount == 0) continue;
                    const auto& material = renderer->MaterialFor(s);
                    item.material = material ? material.get() : &fallback;
                    items.push_back(item);
                }
            } else if (auto* camera = dynamic_cast<Camera*>(c)) {
                cameras.push_back(camera);
            } else if (auto* light = dynamic_cast<const Light*>(c)) {
                // Strictly brighter, so the first of equally bright lights stays; volumes of equal
                // priority work the same way.
                if (!sun || Brightness(*light) > Brightness(*sun)) sun = light;
            } else if (auto* v = dynamic_cast<const PostProcessVolume*>(c)) {
                if (!volume || v->priority > volume->priority) volume = v;
            } else if (auto* system = dynamic_cast<const ParticleSystem*>(c)) {
                particles.Add(*system, object->Layer());
            }
        }
    }
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

} // namespace lurch::engine::render::detail
