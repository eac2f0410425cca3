/*
 * Compares the camera's texture id with the one last handed over and sets the image's property
 * only when the id or the image has changed. A missing camera or texture counts as id 0, which is
 * handed over too.
 */
#include "engine/render/CameraPreviewTile.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace lurch::engine::render {

// The image is reached through its described "externalTexture" property, so the renderer
// needs no UI header.
void CameraPreviewTile::LateUpdate() {
    core::Component* target = image.Get();
    Camera* source = camera.Get();
    const uint32_t id = source && source->targetTexture ? source->targetTexture->Id() : 0;
    if (!target || (target == shownOn && id == shownId)) return;
    core::ReflectResult set = core::Reflect::SetMember(*target, "externalTexture", core::Value(int64_t(id)));
    if (!set) {
        // The shown values are recorded only on success, so a failed set is tried again next
        // frame; the flag keeps that from logging every time.
        if (!complained)
            core::Log::Error("CameraPreviewTile on " + GetSceneObject().Path() + ": " + set.message);
        complained = true;
        return;
    }
    shownOn = target;
    shownId = id;
}

void CameraPreviewTile::Describe(core::TypeBuilder<CameraPreviewTile>& t) {
    t.Field("camera", &CameraPreviewTile::camera).Field("image", &CameraPreviewTile::image);
}

} // namespace lurch::engine::render
