#pragma once
#include <cstdint>

namespace lurch::engine::render {
class SkinnedMeshRenderer;
}

namespace lurch::engine::puppet {

class PropHolder;

// How RagdollBuilder sets up a ragdoll.
struct RagdollBuildOptions {
    static constexpr int STREET_LAYER = 0; // the default layer, where the ground is
    static constexpr int RAGDOLL_LAYER = 8;

    int layer = RAGDOLL_LAYER; // of every body
    // What can knock him over: every layer but the street's. His own layer is always left out.
    uint32_t hitLayers = ~(1u << STREET_LAYER);
    // What the animated character walks on and slides along (his own layer is always left out).
    uint32_t groundLayers = 0xFFFFFFFFu;
    bool visuals = true; // the low-poly body on the bodies
    // Made beforehand (so a scene can name them), or null to have them made: the visible
    // body, bound to the bodies whatever `visuals` says, and the hat holder, whose object is
    // moved onto its body.
    render::SkinnedMeshRenderer* body = nullptr;
    PropHolder* hat = nullptr;
    bool logStateChanges = false;
};

} // namespace lurch::engine::puppet
