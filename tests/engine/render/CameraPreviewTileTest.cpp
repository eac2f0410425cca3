// Preview tiles: the raw image follows its camera's render texture, the id is never saved, and
// a tile pointed at something that is no image says so once.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPreviewTile.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

namespace lurch::engine::render {
namespace {

// Members are built in the order they are declared: the runtime first, then the objects in it, and
// the image before the tile that shares its object. The tile's camera and image start unassigned,
// so each test wires them itself.
struct PreviewTileTest : ::testing::Test {
    void Frame() { runtime.Frame(1.0 / 60); }

    core::Runtime runtime;
    Camera& camera = runtime.CreateObject("Preview Camera").AddComponent<Camera>();
    ui::RawImage& image = runtime.CreateObject("Tile").AddComponent<ui::RawImage>();
    CameraPreviewTile& tile = image.GetSceneObject().AddComponent<CameraPreviewTile>();
    core::LogCapture log;
};

TEST_F(PreviewTileTest, TheImageShowsWhateverTextureTheCameraRendersInto) {
    tile.camera = &camera;
    tile.image = &image;
    Frame();
    EXPECT_EQ(image.externalTexture, 0u) << "no texture yet";
    // The tile is not told of either assignment; one frame after each must be enough for the image
    // to have the new id.
    camera.targetTexture = std::make_shared<RenderTexture>(128, 128, "tile");
    Frame();
    EXPECT_EQ(image.externalTexture, camera.targetTexture->Id());
    camera.targetTexture = std::make_shared<RenderTexture>(256, 256, "bigger tile");
    Frame();
    EXPECT_EQ(image.externalTexture, camera.targetTexture->Id()) << "a swapped texture is followed";

    core::WriteContext context;
    const core::Value saved = core::Reflect::WriteObjectMembers(image, context);
    EXPECT_EQ(saved.Find("externalTexture"), nullptr) << "a renderer's id means nothing in a saved object";
    EXPECT_TRUE(log.Messages(core::LogLevel::Warning).empty());
}

TEST_F(PreviewTileTest, ATileAimedAtSomethingElseComplainsOnceAndChangesNothing) {
    // With a texture on the camera there is something to show, so the wrong target is what the
    // error is about.
    camera.targetTexture = std::make_shared<RenderTexture>(64, 64);
    tile.camera = &camera;
    tile.image = &camera; // a camera has no texture to show
    // Three frames, because a complaint repeated every frame would give three errors instead of
    // one.
    for (int i = 0; i < 3; ++i) Frame();
    const std::vector<std::string> errors = log.Messages(core::LogLevel::Error);
    // An assertion that stops the test, since errors[0] below needs an entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("CameraPreviewTile on Tile"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("externalTexture"), std::string::npos) << errors[0];
    // The real image sits on the tile's own object, and the tile must not fall back on it.
    EXPECT_EQ(image.externalTexture, 0u);
}

} // namespace
} // namespace lurch::engine::render
