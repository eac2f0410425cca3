// Particle systems drawn off-screen: camera-facing sprites of their colour where they are,
// hidden behind what stands in front, one instanced draw per system however many particles.
#include <functional>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace lurch::engine::render::testing {
namespace {

using core::Color;
using core::Vec3;

// Dark enough that the additive test can add its star colour without reaching 1 in red, green or
// blue, and too low in red to pass for a yellow particle in the cloud test.
const Color BACKGROUND{0.1f, 0.12f, 0.3f, 1};

class ParticleRender : public RenderTest {
protected:
    // Puts the camera at the origin looking along +z, where the tests place their systems. The
    // solid clear makes an empty pixel equal BACKGROUND, and with fog off a distant particle can
    // be compared with its plain colour.
    Camera& Eye() {
        Camera& camera = MakeCamera(Vec3(0.0f));
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = BACKGROUND;
        renderer->Settings().fog = false;
        return camera;
    }
    // Still particles that live long, placed where the test wants them.
    ParticleSystem& Still(const char* name, const Vec3& at, const std::function<void(ParticleSystem&)>& setup) {
        // The batch holds back waking until EndBatch, so the system starts playing with the fields
        // set below rather than with its defaults.
        runtime->BeginBatch();
        core::SceneObject& object = runtime->CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& system = object.AddComponent<ParticleSystem>();
        // A fixed non-zero seed gives the same picture on each run; seed 0 would take one from the
        // global generator.
        system.seed = 5;
        system.rateOverTime = 0;
        system.startSpeed = {0, 0};
        system.startLifetime = {10, 10};
        system.shape.type = ParticleShapeType::Point;
        // Time 0, count 1, one cycle, no interval: a single particle, which stays exactly at the
        // given position because speed is zero and the shape is a point.
        system.bursts = {{0, 1, 1, 0}};
        // Runs after the defaults, so what a test sets here wins, and before EndBatch, so it is in
        // place on waking.
        setup(system);
        runtime->EndBatch();
        return system;
    }
};

TEST_F(ParticleRender, ADiscIsDrawnFacingTheCameraInItsColourWithOneDraw) {
    Camera& camera = Eye();
    Still("Disc", {0, 0, 5}, [](ParticleSystem& s) {
        s.sprite = ParticleSprite::Disc;
        s.startSize = {1, 1};
        // Equal min and max with an empty palette leave no room for a random colour.
        s.startColor = {{1, 0.1f, 0.1f, 1}, {1, 0.1f, 0.1f, 1}, {}};
    });
    const Image image = Frame("particle_disc");
    const Color centre = At(image, camera, {0, 0, 5});
    EXPECT_TRUE(Near(centre, {1, 0.1f, 0.1f, 1}, 0.03f)) << Describe(centre);
    EXPECT_TRUE(Near(At(image, camera, {0.35f, 0, 5}), {1, 0.1f, 0.1f, 1}, 0.03f)) << "inside its radius of 0.5";
    // (0.4, 0.4) is about 0.57 from the centre: outside the disc's radius of 0.5, yet inside the
    // quad, which reaches 0.5 along both axes.
    EXPECT_TRUE(Near(At(image, camera, {0.4f, 0.4f, 5}), BACKGROUND, 0.02f)) << "round: the quad's corner is empty";
    EXPECT_TRUE(Near(At(image, camera, {0.7f, 0, 5}), BACKGROUND, 0.02f));
    EXPECT_EQ(renderer->LastFrameStats().particleDraws, 1);
    EXPECT_EQ(renderer->LastFrameStats().particles, 1);

    // Seen from the side, it still faces the camera.
    camera.GetTransform().SetPosition({-5, 0, 5});
    // From x = -5 with a yaw of 90 degrees the camera looks along +x at the disc, still 5 units
    // away. A quad fixed in the xy plane would be edge-on here and leave the sampled point empty.
    camera.GetTransform().SetEulerAngles({0, 90, 0});
    const Image side = Frame("particle_disc_side");
    EXPECT_TRUE(Near(At(side, camera, {0, 0.3f, 5}), {1, 0.1f, 0.1f, 1}, 0.03f)) << Describe(At(side, camera, {0, 0.3f, 5}));
}

TEST_F(ParticleRender, ManyParticlesAreOneDrawAndHideBehindWhatIsInFront) {
    Camera& camera = Eye();
    ParticleSystem& cloud = Still("Cloud", {0, 0, 8}, [](ParticleSystem& s) {
        s.sprite = ParticleSprite::Square;
        s.startSize = {0.5f, 0.5f};
        s.shape = {ParticleShapeType::Sphere, 2.5f, 0};
        s.bursts = {{0, 400, 1, 0}};
        // The cap must be at least the burst's count, or the burst is cut short and the counts of
        // 400 below fail.
        s.maxParticles = 400;
        s.startColor = {{1, 0.85f, 0.2f, 1}, {1, 0.85f, 0.2f, 1}, {}};
    });
    // A wall between the camera and the left half of the cloud; nothing but particles to the right.
    Shape("Wall", Primitives::Box({4, 8, 0.2f}), {-2.2f, 0, 4}, {0.2f, 0.8f, 0.3f, 1}, Shader::Unlit());
    // The wall covers x from -4.2 to -0.2 at a depth of about 4, while particle centres lie
    // between z = 5.5 and 10.5, so the whole cloud is behind the wall's plane.
    const Image image = Frame("particle_cloud");
    EXPECT_EQ(cloud.ParticleCount(), 400);
    EXPECT_EQ(renderer->LastFrameStats().particleDraws, 1);
    EXPECT_EQ(renderer->LastFrameStats().particles, 400);

    int yellowRight = 0, yellowLeft = 0;
    for (int y = HEIGHT / 4; y < HEIGHT * 3 / 4; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const Color c = Pixel(image, x, y);
            // Particles at (1, 0.85, 0.2) pass. The wall and the background both fail on red, at
            // 0.2 and 0.1.
            if (c.r > 0.5f && c.g > 0.4f && c.b < 0.3f) {
                if (x > WIDTH / 2) ++yellowRight;
                // Columns between two fifths and half the width count for neither side, a margin
                // for the wall's right edge, which stands just left of centre.
                if (x < WIDTH * 2 / 5) ++yellowLeft; // where the wall stands
            }
        }
    EXPECT_GT(yellowRight, 1500) << "the cloud to the right of the wall";
    EXPECT_EQ(yellowLeft, 0) << "behind the wall, hidden";
    EXPECT_TRUE(Near(At(image, camera, {-2, 0, 4}), {0.2f, 0.8f, 0.3f, 1}, 0.03f)) << "the wall itself is untouched";
}

TEST_F(ParticleRender, SoftPuffsFadeToTheirEdgesAndSparklesAddLight) {
    Camera& camera = Eye();
    Still("Puff", {-1.2f, 0, 5}, [](ParticleSystem& s) {
        s.sprite = ParticleSprite::SoftDot;
        s.startSize = {1.6f, 1.6f};
        s.startColor = {{1, 1, 1, 1}, {1, 1, 1, 1}, {}};
    });
    Still("Sparkle", {1.2f, 0, 5}, [](ParticleSystem& s) {
        s.sprite = ParticleSprite::Star;
        s.additive = true;
        s.startSize = {1.6f, 1.6f};
        s.startColor = {{0.8f, 0.6f, 0.2f, 1}, {0.8f, 0.6f, 0.2f, 1}, {}};
    });
    const Image image = Frame("particle_puff_sparkle");
    const float middle = Luma(At(image, camera, {-1.2f, 0, 5}));
    // The puff is 1.6 wide, so 0.4 from its centre is half its radius. Puff and star are 2.4
    // apart, so their quads do not overlap.
    const float halfway = Luma(At(image, camera, {-1.2f + 0.4f, 0, 5}));
    EXPECT_GT(middle, 0.9f);
    EXPECT_GT(halfway, Luma(BACKGROUND) + 0.1f);
    EXPECT_LT(halfway, middle - 0.15f) << "soft towards its edge";

    const Color star = At(image, camera, {1.2f, 0, 5});
    EXPECT_GT(star.r, BACKGROUND.r + 0.7f) << "light added: " << Describe(star);
    // Adding gives 0.3 + 0.2 = 0.5 in blue, whereas replacing the background would give 0.2 and
    // fail. Red likewise goes from 0.1 to 0.9.
    EXPECT_GT(star.b, BACKGROUND.b + 0.1f) << "over the background, not instead of it: " << Describe(star);
    // The two samples are nearly as far from the centre, 0.4 and about 0.42, so the difference
    // comes from the star's shape and not from a fade with distance.
    EXPECT_GT(Luma(At(image, camera, {1.2f, 0.4f, 5})), Luma(At(image, camera, {1.2f + 0.3f, 0.3f, 5})) + 0.1f)
        << "a point straight up, dark between the points";
}

} // namespace
} // namespace lurch::engine::render::testing
