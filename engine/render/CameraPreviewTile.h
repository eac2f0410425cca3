#pragma once
// Shows a camera's picture in a UI raw image: preview tiles of skins and places. The camera
// renders into its `targetTexture`; this hands the texture's id to `image` (a RawImage, named
// "Tile#RawImage" in scene data) whenever it changes, so the tile follows a camera whose
// texture is swapped or resized. The id is a run-time handle and is never saved.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::render {

class Camera;

class CameraPreviewTile final : public core::Component {
    LURCH_TYPE(CameraPreviewTile)
public:
    core::Ref<Camera> camera;
    core::Ref<core::Component> image;

    void LateUpdate() override;

private:
    const core::Object* shownOn = nullptr;
    uint32_t shownId = 0;
    bool complained = false;
};

} // namespace lurch::engine::render
