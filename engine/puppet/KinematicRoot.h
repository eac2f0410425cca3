#pragma once
// The animated character's root as root motion moves it, kept on the walkable surface: it
// slides along walls instead of walking into them, climbs small steps, sticks to the ground
// going down and falls where there is none, but stops at a ledge with nothing below it within
// `maxDrop` instead of walking off into the void. It is not a body: nothing collides with it, and
// its casts leave out the layers of `collisionMask` that are not set (the ragdoll's own layer
// must be one of those). While its puppet is dead or off balance it stays with the hips.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace lurch::engine::puppet {

class Puppet;

class KinematicRoot final : public core::Component {
    LURCH_TYPE(KinematicRoot)
public:
    core::Ref<Puppet> puppet;
    float radius = 0.3f;      // of the sweep that slides along walls (m)
    float stepHeight = 0.35f; // ledges up to this are climbed; the sweep runs above them
    float groundSnap = 0.4f;  // ground up to this far below is followed down
    float maxSlope = 50;      // degrees; steeper surfaces are walls
    float maxDrop = 10;       // a walk off a ledge needs walkable ground within this below (m); 0: off any
    uint32_t collisionMask = 0xFFFFFFFFu;
    float maxMove = 2;        // a move longer than this in one frame is a jump, not a walk
    float gravity = 9.81f;

    // Corrects this frame's move; once per frame (LateUpdate, or the puppet before it reads
    // its targets).
    void Apply();
    // The root was placed by a script: the next move starts from where it is now.
    void Warp();
    bool IsGrounded() const { return grounded; }

    void LateUpdate() override { Apply(); }

private:
    core::Vec3 Slide(const core::Vec3& from, const core::Vec3& move) const;
    bool Walkable(const core::Vec3& normal) const;
    bool GroundWithin(const core::Vec3& at, float depth, core::Vec3* ground) const;

    core::Vec3 last{0};
    bool haveLast = false;
    uint64_t appliedFrame = 0;
    float fallSpeed = 0;
    bool grounded = false;
};

} // namespace lurch::engine::puppet
