/*
 * Builds a street scene in a runtime out of a few shared primitive meshes. BuildStreet passes each
 * prop to a Builder, which either creates a scene object for it or, when merging, bakes it into
 * one street mesh; Finish turns that mesh into an object, so it must follow the builder's last
 * Add. The runner goes through a second builder that does not merge. The returned scene carries
 * the camera to move and the number of primitives added by both builders.
 */
#include "bench/render/StreetScene.h"

#include <map>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace lurch::bench {

using engine::core::Color;
using engine::core::Vec3;
namespace render = engine::render;

namespace {

// Places props in one of two ways behind the same Add call, so the layout code does not depend on
// whether the street is merged.
class Builder {
public:
    Builder(engine::core::Runtime& rt, bool merge) : runtime(rt), merged(merge) {}

    // The mesh is taken by value: an object's renderer can take over this copy while the caller
    // goes on using its own pointer.
    void Add(std::shared_ptr<render::Mesh> mesh, const Vec3& position, const Vec3& scale, const Color& color,
             const Vec3& euler = Vec3(0.0f), bool emissive = false) {
        // Counted before the paths split, so the total is the same for a merged and an unmerged
        // street.
        ++count;
        const engine::core::Quat rotation = engine::core::EulerToQuat(euler);
        // Emissive props stay separate objects even when merging, because the merged street has a
        // single material and it carries no emission.
        if (merged && !emissive) {
            // Scale applies first, then rotation, then translation, which matches what the
            // transform calls below give an object without a parent.
            const engine::core::Mat4 m = glm::translate(engine::core::Mat4(1.0f), position) * glm::mat4_cast(rotation) *
                                         glm::scale(engine::core::Mat4(1.0f), scale);
            street.Append(*mesh, m, color);
            return;
        }
        engine::core::SceneObject& object = runtime.CreateObject("Prop");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(rotation);
        object.GetTransform().SetLocalScale(scale);
        auto& r = object.AddComponent<render::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetSharedMaterial(MaterialFor(color, emissive));
    }
    void Finish() {
        // Without merging nothing was appended, so no empty street object is created.
        if (street.Empty()) return;
        auto& r = runtime.CreateObject("Street").AddComponent<render::MeshRenderer>();
        r.mesh = street.Build("street");
        // White, since each part's own colour already went into the mesh through Append.
        r.SetSharedMaterial(render::Material::Create({1, 1, 1, 1}));
    }
    int Count() const { return count; }

private:
    // Returns one shared material per distinct colour and emissive flag, creating it on first use
    // when the map yields an empty slot. Alpha is not part of the key; the colours used here all
    // have alpha 1.
    std::shared_ptr<render::Material> MaterialFor(const Color& c, bool emissive) {
        auto key = std::make_tuple(c.r, c.g, c.b, emissive);
        auto& slot = materials[key];
        if (!slot) {
            slot = render::Material::Create(c);
            // The glow is the base colour at 80 percent: the lamps' {1, 0.9, 0.6} emits {0.8,
            // 0.72, 0.48}.
            if (emissive) slot->SetColor("_EmissionColor", {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1});
        }
        return slot;
    }

    // Held by reference, so the runtime has to outlive the builder.
    engine::core::Runtime& runtime;
    bool merged;
    render::MeshBuilder street;
    std::map<std::tuple<float, float, float, bool>, std::shared_ptr<render::Material>> materials;
    int count = 0;
};

// Six entries, matching the 6 in BuildStreet's colour draw; change both together.
const Color PASTELS[] = {{0.96f, 0.74f, 0.6f, 1}, {0.66f, 0.85f, 0.8f, 1}, {0.98f, 0.88f, 0.56f, 1},
                         {0.84f, 0.72f, 0.9f, 1}, {0.64f, 0.78f, 0.95f, 1}, {0.95f, 0.66f, 0.7f, 1}};
// One paint per car: the car loop uses its counter as the index.
const Color CAR_PAINT[] = {{0.9f, 0.2f, 0.18f, 1}, {0.15f, 0.5f, 0.9f, 1}, {0.98f, 0.76f, 0.1f, 1},
                           {0.2f, 0.75f, 0.4f, 1}};

} // namespace

// The camera pointer in the result is not owned by it: the component belongs to an object created
// in `runtime`.
StreetScene BuildStreet(engine::core::Runtime& runtime, bool merged) {
    // The generator starts from the same constant on each call, and every house draws width,
    // height and colour in that order. An extra draw would change all the houses after it.
    engine::core::Random random(7);
    Builder b(runtime, merged);
    const auto box = render::Primitives::Shared({});
    render::PrimitiveDesc cyl{render::PrimitiveType::Cylinder};
    cyl.segments = 10;
    const auto cylinder = render::Primitives::Shared(cyl);
    render::PrimitiveDesc ball{render::PrimitiveType::Sphere};
    ball.segments = 10;
    ball.rings = 6;
    ball.flat = true;
    const auto crown = render::Primitives::Shared(ball);
    // The same description is reused for the lamps, heads and noses; the tree crown's flat,
    // coarser mesh has to be requested before these fields change.
    ball.flat = false;
    ball.segments = 16;
    ball.rings = 10;
    const auto sphere = render::Primitives::Shared(ball);
    render::PrimitiveDesc cap{render::PrimitiveType::Capsule};
    cap.height = 2;
    const auto capsule = render::Primitives::Shared(cap);

    constexpr float LENGTH = 200;
    // Centred at z = 200 / 2 - 20 = 80, so the road runs from -20 to 180. Its top lies at y = 0,
    // the ground level for everything else.
    b.Add(box, {0, -0.05f, LENGTH / 2 - 20}, {8, 0.1f, LENGTH}, {0.23f, 0.24f, 0.28f, 1}); // asphalt
    for (float z = -15; z < LENGTH - 20; z += 5) b.Add(box, {0, 0.005f, z}, {0.15f, 0.02f, 2.2f}, {0.95f, 0.94f, 0.86f, 1});
    // Set 0.001 higher than the lane lines: the middle stripe overlaps the line at z = 25, and
    // equal heights would put two faces in the same plane.
    for (int i = 0; i < 7; ++i) b.Add(box, {-3 + i * 1.0f, 0.006f, 24}, {0.55f, 0.02f, 3}, {0.95f, 0.94f, 0.86f, 1});
    // `side` mirrors the layout: -1 and 1 multiply the x positions, while z runs the same way on
    // both sides.
    for (float side : {-1.0f, 1.0f}) {
        b.Add(box, {side * 5.6f, 0.1f, LENGTH / 2 - 20}, {3, 0.2f, LENGTH}, {0.74f, 0.72f, 0.69f, 1}); // pavement
        b.Add(box, {side * 4.1f, 0.12f, LENGTH / 2 - 20}, {0.25f, 0.24f, LENGTH}, {0.58f, 0.58f, 0.6f, 1}); // kerb
        float z = -18;
        int house = 0;
        // A house may start anywhere before z = 175 and is at most 10 wide, so the last one can
        // reach a little past the road's end at 180.
        while (z < LENGTH - 25) {
            const float width = random.Range(6.0f, 10.0f);
            const float height = random.Range(6.0f, 13.0f);
            const Color wall = PASTELS[size_t(random.Range(0, 6))];
            // The house is 6 deep around x = 10.1, so its near wall is at 7.1, where the pavement
            // (5.6 plus half of 3) ends.
            const float face = side * 7.1f; // the facade's street side
            b.Add(box, {side * 10.1f, height / 2, z + width / 2}, {6, height, width}, wall);
            b.Add(box, {side * 10.1f, height + 0.15f, z + width / 2}, {6.4f, 0.3f, width + 0.4f},
                  {wall.r * 0.8f, wall.g * 0.8f, wall.b * 0.8f, 1}); // cornice
            // The wall is split into equal cells with a window in the middle of each. A width of 8
            // gives 3 columns with centres 1.33, 4 and 6.67 along it. Widths start at 6, so there
            // are at least 2 columns and the division below is never by zero.
            const int columns = int(width / 2.4f);
            // Starts at 1 to leave the ground floor to the door. A window's top is at floor * 3 +
            // 1.3, so the test keeps it 0.2 below the roof: a height of 6 gets one row, 13 gets
            // three.
            for (int floor = 1; floor * 3.0f + 1.5f < height; ++floor)
                for (int c = 0; c < columns; ++c)
                    b.Add(box, {face - side * 0.02f, floor * 3.0f + 0.6f, z + (c + 0.5f) * width / float(columns)},
                          {0.12f, 1.4f, 1.0f}, {0.28f, 0.36f, 0.48f, 1});
            b.Add(box, {face - side * 0.03f, 1.1f, z + width / 2}, {0.12f, 2.2f, 1.2f}, {0.45f, 0.3f, 0.22f, 1}); // door
            if (house % 2 == 0)
                b.Add(box, {face - side * 0.7f, 2.6f, z + width / 2}, {1.4f, 0.08f, 2.4f}, {0.85f, 0.25f, 0.25f, 1},
                      {0, 0, side * -12.0f}); // awning
            z += width + 0.3f;
            ++house;
        }
        // Sixteen lamps a side, from z = -10 to 170. Their heads are emissive, so a merged street
        // still has 32 separate objects for them, all sharing one material.
        for (float lz = -10; lz < LENGTH - 25; lz += 12) {
            b.Add(cylinder, {side * 4.6f, 2.2f, lz}, {0.14f, 4.4f, 0.14f}, {0.2f, 0.22f, 0.25f, 1});
            b.Add(sphere, {side * 4.6f, 4.5f, lz}, Vec3(0.45f), {1, 0.9f, 0.6f, 1}, Vec3(0.0f), true);
        }
        for (float tz = -4; tz < LENGTH - 25; tz += 15) {
            b.Add(cylinder, {side * 6.2f, 1.1f, tz}, {0.25f, 2.2f, 0.25f}, {0.45f, 0.3f, 0.2f, 1});
            b.Add(crown, {side * 6.2f, 3.0f, tz}, Vec3(2.4f), {0.35f, 0.68f, 0.3f, 1});
        }
    }
    // Cars: body, cabin, four wheels.
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? 2 : -2;
        const float z = 18.0f + float(i) * 14.0f;
        const Color paint = CAR_PAINT[size_t(i)];
        b.Add(box, {x, 0.65f, z}, {1.8f, 0.7f, 4.0f}, paint);
        b.Add(box, {x, 1.3f, z - 0.2f}, {1.6f, 0.6f, 2.2f}, {0.85f, 0.92f, 0.96f, 1});
        // The quarter turn about Z lays the cylinder on its side: its 0.25 height becomes the
        // wheel's width across the car.
        for (float wx : {-0.85f, 0.85f})
            for (float wz : {-1.3f, 1.3f})
                b.Add(cylinder, {x + wx, 0.35f, z + wz}, {0.7f, 0.25f, 0.7f}, {0.12f, 0.12f, 0.14f, 1}, {0, 0, 90});
    }
    b.Finish();
    // The runner: body, head, nose, hat. Not merged: he moves.
    Builder actor(runtime, false);
    actor.Add(capsule, {0, 1.0f, 8}, {0.7f, 0.55f, 0.6f}, {0.3f, 0.55f, 0.9f, 1});
    actor.Add(sphere, {0, 1.85f, 8}, Vec3(0.75f), {0.98f, 0.8f, 0.65f, 1});
    // At a smaller z than the head, so the nose points back towards the camera, which starts at z
    // = 1.
    actor.Add(sphere, {0, 1.82f, 7.6f}, Vec3(0.22f), {0.92f, 0.2f, 0.2f, 1});
    actor.Add(cylinder, {0, 2.25f, 8}, {0.6f, 0.25f, 0.6f}, {0.25f, 0.7f, 0.35f, 1});

    auto& sunObject = runtime.CreateObject("Sun");
    sunObject.GetTransform().SetEulerAngles({50, 25, 0}); // from behind the camera's left shoulder
    sunObject.AddComponent<render::Light>();

    auto& eye = runtime.CreateObject("Main Camera");
    eye.SetTag(render::Camera::MAIN_CAMERA_TAG);
    eye.GetTransform().SetPosition({0, 3.5f, 1});
    eye.GetTransform().SetEulerAngles({12, 0, 0});
    StreetScene scene;
    scene.camera = &eye.AddComponent<render::Camera>();
    // Reaches past the street's end, 179 units from the camera's starting point.
    scene.camera->farClipPlane = 250;
    scene.primitives = b.Count() + actor.Count();
    return scene;
}

} // namespace lurch::bench
