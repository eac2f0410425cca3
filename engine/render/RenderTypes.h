#pragma once
namespace lurch::engine::render {

// Makes the render components known to scene files by name: MeshRenderer,
// SkinnedMeshRenderer, Camera, Light, RenderEnvironment, PostProcessVolume, ImageEffect,
// ParticleSystem.
void RegisterRenderTypes();

} // namespace lurch::engine::render
