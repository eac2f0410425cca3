#pragma once
namespace lurch::game::camera {

// Registers the camera components with the scene loader, and the camera rig system with
// SystemCatalog so the entity world's late list holds it. Called from RegisterTypes(), before
// the world is first read.
void RegisterCameraTypes();

} // namespace lurch::game::camera
