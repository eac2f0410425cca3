/*
 * Puts the render component types into the global type registry in a single call, which has to run
 * before data that names one of them is read.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPreviewTile.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace lurch::engine::render {

void RegisterRenderTypes() {
    auto& registry = core::TypeRegistry::Global();
    // MeshRenderer goes in ahead of SkinnedMeshRenderer, whose Describe names it as its base.
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<StaticBatch>();
    registry.Register<Camera>();
    registry.Register<CameraPreviewTile>();
    registry.Register<Light>();
    registry.Register<RenderEnvironment>();
    registry.Register<PostProcessVolume>();
    registry.Register<ImageEffect>();
    registry.Register<ParticleSystem>();
}

} // namespace lurch::engine::render
