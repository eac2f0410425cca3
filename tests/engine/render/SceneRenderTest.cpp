/*
 * Draws small scenes through the real renderer and checks single pixels of the result. A typical
 * test builds its objects, calls Frame, and probes either a fixed pixel or the spot where a known
 * world point lands; several then change a setting and draw again to see what it did. Unlit
 * shaders serve where an exact colour is expected, while the lit scenes mostly compare brightness.
 * The street in SunAndShadow is shared by the shadow tests and, with more samples per pixel, by
 * the multisampling test.
 */
#include <stb_image.h>

#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace lurch::engine::render::testing {
namespace {

using core::Color;
using core::Vec3;

const Color RED{1, 0, 0, 1};

TEST_F(RenderTest, ACameraLookingForwardSeesABoxAtZFiveInTheMiddleUnderTheSky) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    Shape("Box", Primitives::Box(), {0, 0, 5}, RED, Shader::Unlit());
    const Image image = Frame("forward_box_sky");
    ASSERT_EQ(image.width, WIDTH);
    const Color centre = Pixel(image, WIDTH / 2, HEIGHT / 2);
    EXPECT_TRUE(Near(centre, RED, 0.02f)) << Describe(centre);
    // The box reaches 0.5 to each side of its centre, so its front face is at z = 4.5 and x = y =
    // 0.3 lies inside that face.
    EXPECT_TRUE(Near(At(image, camera, {0.3f, 0.3f, 4.5f}), RED, 0.02f)) << "a point on the box's front face";

    // The default sky: warm at the horizon (the middle row), blue towards the top.
    const Material& sky = *renderer->Settings().skybox;
    // Column 10 is far enough left to miss the box, and the level camera puts the horizon on row
    // 90.
    const Color horizon = Pixel(image, 10, HEIGHT / 2);
    EXPECT_TRUE(Near(horizon, sky.GetColor("_HorizonColor"), 0.03f)) << Describe(horizon);
    const Color top = Pixel(image, 10, 0);
    EXPECT_GT(top.b, top.r) << Describe(top);
    EXPECT_GT(top.b, horizon.b) << "bluer upwards";

    // Same scene, new background: the corner must take the flat colour and the box must stay as it
    // was.
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    const Image solid = Frame("forward_box_solid");
    EXPECT_TRUE(Near(Pixel(solid, 3, 3), camera.backgroundColor, 0.01f)) << Describe(Pixel(solid, 3, 3));
    EXPECT_TRUE(Near(Pixel(solid, WIDTH / 2, HEIGHT / 2), RED, 0.02f));
}

// A street corner: grey ground, a box, the sun from the left at 45 degrees, so the box's shadow
// falls to its right where the camera can see it.
class SunAndShadow : public RenderTest {
protected:
    // Fills the three pointers below, which are null until then, so each test calls it before
    // anything else. The box spans x -1 to 1, y 0 to 2 and z 9 to 11. With the sun at 45 degrees
    // its top, 2 high, throws the shadow 2 to the right, so the ground is dark from x = 1 to x =
    // 3.
    void Build() {
        camera = &MakeCamera({0, 5, 0}, {20, 0, 0});
        Shape("Ground", Primitives::Plane(60, 60), {0, 0, 10}, {0.8f, 0.8f, 0.8f, 1});
        box = &Shape("Box", Primitives::Box(Vec3(2.0f)), {0, 1, 10}, {0.9f, 0.5f, 0.3f, 1});
        sun = &MakeSun({45, 90, 0}); // travels along (0.707, -0.707, 0)
    }
    Camera* camera = nullptr;
    core::SceneObject* box = nullptr;
    Light* sun = nullptr;
};

TEST_F(SunAndShadow, FacesAreLitByTheirAngleToTheSunAndNeverBlack) {
    Build();
    const Image image = Frame("sun_faces");
    const Color top = At(image, *camera, {0, 2, 10});
    // The front face looks along -Z and the sunlight has no z part, so it meets the face edge-on
    // and adds nothing; what is seen here is ambient light. The top gets about 0.707 of the sun.
    const Color front = At(image, *camera, {0, 1, 9});
    EXPECT_GT(Luma(top), Luma(front) + 0.15f) << "top " << Describe(top) << " front " << Describe(front);
    EXPECT_GT(Luma(front), 0.15f) << "ambient keeps the face away from the sun readable: " << Describe(front);
    EXPECT_GT(top.r, top.b) << "the box's own colour shows: " << Describe(top);
}

TEST_F(SunAndShadow, TheBoxCastsASoftShadowOnTheGround) {
    Build();
    const Image image = Frame("sun_shadow");
    // The middle of the shadow, which runs from x = 1 to 3. The two lit points are on the sun's
    // side of the box and behind the shadow, as it ends at z = 11.
    const Color shadowed = At(image, *camera, {2, 0, 10});
    const Color lit = At(image, *camera, {-3, 0, 10});
    const Color litBeyond = At(image, *camera, {2, 0, 14});
    EXPECT_LT(Luma(shadowed), Luma(lit) * 0.8f) << "shadow " << Describe(shadowed) << " lit " << Describe(lit);
    EXPECT_LT(Luma(shadowed), Luma(litBeyond) * 0.8f) << Describe(litBeyond);
    EXPECT_GT(Luma(shadowed), 0.1f) << "a shadow is not black: " << Describe(shadowed);
    // Soft: across the edge (the box top's far edge throws it at x = 3) the light changes over a
    // wider strip than a hard shadow's.
    auto penumbra = [&](const Image& picture) {
        int between = 0;
        // Steps of 0.01 across the edge at x = 3, so the count reads as a width in centimetres. A
        // sample counts when it is clearly neither shadow nor full light, at least 0.02 away from
        // both. Both levels come from the first picture, so soft and hard edges are measured by
        // the same limits.
        for (float x = 2.4f; x <= 3.6f; x += 0.01f) {
            const float l = Luma(At(picture, *camera, {x, 0, 10.2f}));
            if (l > Luma(shadowed) + 0.02f && l < Luma(lit) - 0.02f) ++between;
        }
        return between;
    };
    const int soft = penumbra(image);
    sun->shadows = LightShadows::Hard;
    // Only the light's shadow mode has changed since the first frame, so the narrower strip is due
    // to it.
    const int hard = penumbra(Frame("sun_shadow_hard"));
    EXPECT_GE(soft, hard + 3) << "soft " << soft << "cm, hard " << hard << "cm";
    EXPECT_GE(hard, 1) << "even a hard edge is filtered";

    sun->shadows = LightShadows::None;
    const Image unshadowed = Frame("sun_no_shadow");
    // With shadows off, the spot that was dark must match the lit ground, and no object may be
    // drawn as a caster.
    EXPECT_NEAR(Luma(At(unshadowed, *camera, {2, 0, 10})), Luma(lit), 0.03f);
    EXPECT_EQ(renderer->LastFrameStats().shadowCasters, 0);
}

// A preview tile's camera gets its own, smaller shadow map; the main picture keeps its own.
TEST_F(SunAndShadow, ACameraDrawingIntoATextureShowsTheShadowToo) {
    Build();
    // Same position and angles as the main camera, so the same world points can be probed in both
    // pictures.
    Camera& tile = MakeCamera({0, 5, 0}, {20, 0, 0});
    tile.targetTexture = std::make_shared<RenderTexture>(128, 72, "shadow tile");
    // Below the main camera's depth, so the tile is drawn first. A shadow map left over from the
    // tile would then show up in the main picture.
    tile.depth = -1;
    const Image main = Frame("sun_shadow_main_with_tile");
    Image picture;
    std::string error;
    // Frame reads the main picture; the third argument picks the tile's texture instead.
    ASSERT_TRUE(renderer->ReadPixels(picture, error, tile.targetTexture.get())) << error;
    EXPECT_TRUE(picture.SavePng(std::string(LURCH_RENDER_PNG_DIR) + "/sun_shadow_tile.png", error)) << error;
    auto inTile = [&](const Vec3& world) {
        const Vec3 s = tile.WorldToScreenPoint(world);
        // The flip uses the tile's own height: for 72 rows, s.y = 0 reads row 71.
        return picture.Pixel(int(s.x), picture.height - 1 - int(s.y));
    };
    EXPECT_LT(Luma(inTile({2, 0, 10})), Luma(inTile({-3, 0, 10})) * 0.8f) << "the tile shows the box's shadow";
    EXPECT_LT(Luma(At(main, *camera, {2, 0, 10})), Luma(At(main, *camera, {-3, 0, 10})) * 0.8f)
        << "and so does the main picture drawn after it";
}

TEST_F(RenderTest, FarThingsMeltIntoTheHorizonFog) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    // Its right side ends at x = -0.5, so it does not hide the far box in the middle of the view.
    Shape("Near", Primitives::Box(), {-1, 0, 6}, {0, 0, 0.6f, 1}, Shader::Unlit());
    Shape("Far", Primitives::Box(Vec3(60.0f)), {0, 0, 400}, {0, 0, 0.6f, 1}, Shader::Unlit());
    // The near box's front at 5.5 lies before the fog starts and keeps its colour. The far box's
    // front is at 400 - 30 = 370, past the end at 150, and must be wholly fog.
    renderer->Settings().fogStartDistance = 20;
    renderer->Settings().fogEndDistance = 150;
    const Image image = Frame("fog");
    const Color horizon = renderer->Settings().EffectiveFogColor();
    EXPECT_TRUE(Near(At(image, camera, {0, 0, 370}), horizon, 0.02f)) << Describe(At(image, camera, {0, 0, 370}));
    EXPECT_TRUE(Near(At(image, camera, {-1, 0, 5.5f}), {0, 0, 0.6f, 1}, 0.02f));

    renderer->Settings().fog = false;
    // The far box has its own blue again, which shows that it was in view all along and the fog
    // had covered it.
    EXPECT_TRUE(Near(At(Frame("fog_off"), camera, {0, 0, 370}), {0, 0, 0.6f, 1}, 0.02f));
}

TEST_F(RenderTest, CamerasDrawByDepthIntoTheirRectsAndDisabledOnesNotAtAll) {
    Camera& back = MakeCamera(Vec3(0.0f));
    back.clearFlags = CameraClearFlags::SolidColor;
    back.backgroundColor = {1, 0, 0, 1};
    Camera& front = MakeCamera(Vec3(0.0f));
    front.clearFlags = CameraClearFlags::SolidColor;
    front.backgroundColor = {0, 0, 1, 1};
    // The right half of the window, columns 160 to 319. Column 40 therefore shows the back camera
    // and column 280 the front one.
    front.rect = {0.5f, 0, 0.5f, 1};
    front.depth = 1;
    Camera& off = MakeCamera(Vec3(0.0f));
    off.clearFlags = CameraClearFlags::SolidColor;
    off.backgroundColor = {0, 1, 0, 1};
    // The highest depth of the three: if the disabled camera were drawn, it would come last and
    // paint the whole picture green.
    off.depth = 5;
    off.SetEnabled(false);
    Image image = Frame("cameras_depth");
    EXPECT_TRUE(Near(Pixel(image, 40, 90), {1, 0, 0, 1}, 0.01f)) << Describe(Pixel(image, 40, 90));
    EXPECT_TRUE(Near(Pixel(image, 280, 90), {0, 0, 1, 1}, 0.01f)) << Describe(Pixel(image, 280, 90));
    EXPECT_EQ(renderer->LastFrameStats().cameras, 2);

    back.depth = 2; // now drawn last, over all of it
    image = Frame("cameras_depth_swapped");
    EXPECT_TRUE(Near(Pixel(image, 280, 90), {1, 0, 0, 1}, 0.01f));

    // A depth-only camera draws its objects over the picture below.
    front.rect = {0, 0, 1, 1};
    // Clearing depth alone keeps the colours already there. A solid clear would paint the corner
    // pixel blue, but it must still be the red of the back camera, which draws just before at
    // depth 2.
    front.clearFlags = CameraClearFlags::Depth;
    front.depth = 3;
    Shape("Box", Primitives::Box(), {0, 0, 5}, {0, 1, 0, 1}, Shader::Unlit());
    image = Frame("cameras_overlay");
    EXPECT_TRUE(Near(Pixel(image, WIDTH / 2, HEIGHT / 2), {0, 1, 0, 1}, 0.01f));
    EXPECT_TRUE(Near(Pixel(image, 10, 10), {1, 0, 0, 1}, 0.01f)) << Describe(Pixel(image, 10, 10));
}

TEST_F(RenderTest, CamerasSkipLayersTheyDoNotSeeAndWhatIsOutOfView) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0, 0, 0, 1};
    core::SceneObject& hidden = Shape("Hidden", Primitives::Box(), {0, 0, 5}, RED, Shader::Unlit());
    hidden.SetLayer(3);
    // Every bit set but bit 3, the hidden box's layer.
    camera.cullingMask = ~(1u << 3);
    Shape("Behind", Primitives::Box(), {0, 0, -5}, RED, Shader::Unlit());
    Shape("Left", Primitives::Box(), {-40, 0, 5}, RED, Shader::Unlit());
    Image image = Frame("layers_hidden");
    EXPECT_TRUE(Near(Pixel(image, WIDTH / 2, HEIGHT / 2), {0, 0, 0, 1}, 0.01f));
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
    // Only the boxes behind and far to the left count as culled; the one skipped by its layer is
    // not in this number.
    EXPECT_EQ(renderer->LastFrameStats().culled, 2);

    camera.cullingMask = ~0u;
    image = Frame("layers_shown");
    EXPECT_TRUE(Near(Pixel(image, WIDTH / 2, HEIGHT / 2), RED, 0.02f));
    // With all layers seen, the hidden box is the single draw, and the other two are still out of
    // view.
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
}

TEST_F(RenderTest, SkinnedPartsFollowTheirBonesAndSkinsSwapAtRunTime) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0, 0, 0, 1};
    core::SceneObject& body = runtime->CreateObject("Body");
    body.GetTransform().SetPosition({0, 0, 8});
    core::SceneObject& hand = runtime->CreateObject("Hand", &body.GetTransform());
    // Two cubes in one mesh: the first rides on the body, the second on the hand.
    MeshBuilder builder;
    // Both cubes are built around the origin, so only their bones can set them apart.
    builder.Append(*Primitives::Box(), core::Mat4(1.0f), {1, 1, 1, 1});
    builder.Append(*Primitives::Box(Vec3(0.5f)), core::Mat4(1.0f), {1, 1, 1, 1});
    auto mesh = builder.Build("character");
    mesh->boneIndices.assign(mesh->positions.size(), 0);
    // A box has 24 vertices, four for each of six faces. The first 24 keep bone 0, the body, and
    // the rest get bone 1, the hand.
    std::fill(mesh->boneIndices.begin() + 24, mesh->boneIndices.end(), uint8_t(1));
    // Identity fits because both cubes are modelled around their bone's own origin; a bone's
    // transform then places its cube directly.
    mesh->bindPoses = {core::Mat4(1.0f), core::Mat4(1.0f)};
    // The arrays were edited by hand after Build, so the mesh has to be told.
    mesh->MarkChanged();
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = mesh;
    skin.SetSharedMaterial(Material::Create({1, 0.5f, 0, 1}, Shader::Unlit()));
    skin.bones = {&body.GetTransform(), &hand.GetTransform()};
    // Local to the body at (0, 0, 8), so the hand ends up at (2, 1, 8). It moves after the bones
    // were assigned, and the picture must show the new place.
    hand.GetTransform().SetLocalPosition({2, 1, 0});

    Image image = Frame("skinned_pose");
    EXPECT_TRUE(Near(At(image, camera, {2, 1, 7.8f}), {1, 0.5f, 0, 1}, 0.02f)) << "the hand cube went with its bone";
    EXPECT_TRUE(Near(At(image, camera, {0, 0, 7.6f}), {1, 0.5f, 0, 1}, 0.02f)) << "the body cube stayed";
    EXPECT_TRUE(Near(At(image, camera, {1.2f, 0.5f, 8}), {0, 0, 0, 1}, 0.02f)) << "nothing in between";

    // A skin change: new material and a mesh with the hand cube left out.
    auto plain = std::make_shared<Mesh>(*mesh);
    // Two triangles for each of six faces make 36 indices, which is the body cube alone. The
    // hand's vertices stay in the mesh but no triangle uses them. Working on a copy leaves the
    // first mesh whole.
    plain->indices.resize(36);
    skin.mesh = plain;
    skin.SetSharedMaterial(Material::Create({0, 0.4f, 1, 1}, Shader::Unlit()));
    image = Frame("skinned_swapped");
    EXPECT_TRUE(Near(At(image, camera, {0, 0, 7.6f}), {0, 0.4f, 1, 1}, 0.02f));
    EXPECT_TRUE(Near(At(image, camera, {2, 1, 7.8f}), {0, 0, 0, 1}, 0.02f));
}

TEST_F(RenderTest, TexturesShowUprightOnTheFaceTowardsTheCamera) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    // Top row red, green; bottom row blue, white.
    auto texture = std::make_shared<Texture>(
        2, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    // Point filtering gives each texel a flat quarter of the face, with no blending between
    // neighbours.
    texture->filter = FilterMode::Point;
    // The white tint leaves the texture's colours unchanged. The front face is at z = 5 and spans
    // -1 to 1, so the probes at 0.5 sit in the middle of each quarter.
    core::SceneObject& box = Shape("Crate", Primitives::Box(Vec3(2.0f)), {0, 0, 6}, {1, 1, 1, 1}, Shader::Unlit());
    box.GetComponent<MeshRenderer>()->SharedMaterial()->mainTexture = texture;
    const Image image = Frame("texture_upright");
    struct Probe {
        Vec3 at;
        Color expected;
    };
    for (const Probe& p : {Probe{{-0.5f, 0.5f, 5}, {1, 0, 0, 1}}, Probe{{0.5f, 0.5f, 5}, {0, 1, 0, 1}},
                           Probe{{-0.5f, -0.5f, 5}, {0, 0, 1, 1}}, Probe{{0.5f, -0.5f, 5}, {1, 1, 1, 1}}}) {
        const Color c = At(image, camera, p.at);
        EXPECT_TRUE(Near(c, p.expected, 0.02f)) << p.at.x << "," << p.at.y << ": " << Describe(c);
    }
}

TEST_F(RenderTest, DebugLinesShowForTheFrameTheyWereDrawnIn) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0, 0, 0, 1};
    renderer->DrawLine({-10, 0, 10}, {10, 0, 10}, {0, 1, 0, 1});
    Image image = Frame("debug_line");
    bool found = false;
    // The line runs at eye height, near row 90. It is thin and may land a row off, so any of rows
    // 88 to 92 will do.
    for (int y = HEIGHT / 2 - 2; y <= HEIGHT / 2 + 2; ++y) found = found || Near(Pixel(image, 100, y), {0, 1, 0, 1}, 0.05f);
    EXPECT_TRUE(found);
    // Nothing is drawn anew before this frame, so the old line must be gone from all five rows.
    image = Frame("debug_line_gone");
    for (int y = HEIGHT / 2 - 2; y <= HEIGHT / 2 + 2; ++y) EXPECT_TRUE(Near(Pixel(image, 100, y), {0, 0, 0, 1}, 0.01f));
}

TEST_F(RenderTest, ScreenshotsAreThePictureAsAPng) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0, 0, 0, 1};
    Shape("Box", Primitives::Box(), {0, 0, 5}, RED, Shader::Unlit());
    Image first;
    std::string error;
    // Reading must fail until a first frame has been drawn, which is why this comes before Frame.
    EXPECT_FALSE(renderer->ReadPixels(first, error)) << "nothing drawn yet";
    const Image image = Frame("screenshot_source");
    const std::string file = std::string(LURCH_RENDER_PNG_DIR) + "/screenshot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file, error)) << error;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four bytes per pixel whatever the file holds, which the offsets below
    // rely on.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, WIDTH);
    EXPECT_EQ(h, HEIGHT);
    // Row 90, column 160: (90 * 320 + 160) * 4 = 115840, the red byte of the centre pixel; the
    // next byte is green.
    const size_t centre = (size_t(HEIGHT / 2) * size_t(WIDTH) + size_t(WIDTH / 2)) * 4;
    EXPECT_GT(pixels[centre], 240);
    EXPECT_LT(pixels[centre + 1], 10);
    EXPECT_EQ(pixels[4 * 3], image.rgba[4 * 3]) << "top row first";
    stbi_image_free(pixels);
    // No file can be made under this path, so saving must return false and name the path in the
    // error.
    EXPECT_FALSE(renderer->SaveScreenshot("/proc/no/such/dir/shot.png", error));
    EXPECT_NE(error.find("/proc/no/such/dir/shot.png"), std::string::npos) << error;
}

class MultisampledRenderTest : public SunAndShadow {
protected:
    // SetUp reads this through the virtual call, so the renderer has its four samples before the
    // first frame.
    int Samples() const override { return 4; }
};

TEST_F(MultisampledRenderTest, DrawsTheSameSceneWithSmoothedEdges) {
    Build();
    const Image image = Frame("msaa_street");
    const Color shadowed = At(image, *camera, {2, 0, 10});
    const Color lit = At(image, *camera, {-3, 0, 10});
    EXPECT_LT(Luma(shadowed), Luma(lit) * 0.8f);
    EXPECT_GT(Luma(At(image, *camera, {0, 2, 10})), Luma(At(image, *camera, {0, 1, 9})) + 0.15f);
    // Along the box's silhouette against the ground some pixels mix the two.
    int mixed = 0;
    const Color boxFront = At(image, *camera, {0, 1, 9});
    const Color ground = At(image, *camera, {-3, 0, 8});
    // Walks across the box's right edge at x = 1, on the front face. A sample counts as mixed when
    // its brightness lies between box and ground by more than 0.02 on both sides. Without
    // smoothing, the edge would jump from one to the other.
    for (float x = 0.9f; x <= 1.1f; x += 0.01f) {
        const Color c = At(image, *camera, {x, 1, 9});
        if (Luma(c) < std::max(Luma(boxFront), Luma(ground)) - 0.02f && Luma(c) > std::min(Luma(boxFront), Luma(ground)) + 0.02f)
            ++mixed;
    }
    EXPECT_GE(mixed, 1);
}

// A mirrored object (an odd number of negative scales) keeps its outside facing out.
TEST_F(RenderTest, MirroredObjectsShowTheSameFacesAsTheirOriginals) {
    MakeCamera({0, 5, 5}, {90, 0, 0}); // looking straight down at the origin
    // Directly below the camera, five units down, so the centre pixel shows it whenever its
    // visible side faces up.
    core::SceneObject& plane = Shape("Plane", Primitives::Plane(4, 4), {0, 0, 5}, RED, Shader::Unlit());
    struct Row {
        Vec3 scale;
        bool seenFromAbove;
    };
    // Mirroring along x or z reverses the triangles' winding but leaves the plane facing up, so it
    // must still be seen. A negative y turns it to face down and it must vanish. In the last row
    // two negatives make a plain half turn, with winding unchanged and the face still downwards.
    const Row rows[] = {{{1, 1, 1}, true}, {{-1, 1, 1}, true}, {{1, 1, -1}, true}, {{1, -1, 1}, false}, {{-1, -1, 1}, false}};
    for (const Row& r : rows) {
        plane.GetTransform().SetLocalScale(r.scale);
        const Image image = Frame("mirrored_plane");
        const bool red = Near(Pixel(image, WIDTH / 2, HEIGHT / 2), RED, 0.02f);
        EXPECT_EQ(red, r.seenFromAbove) << "scale " << r.scale.x << ", " << r.scale.y << ", " << r.scale.z;
    }
}

} // namespace
} // namespace lurch::engine::render::testing

