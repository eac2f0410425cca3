#pragma once
#include <cstdint>

namespace lurch::engine::puppet {

// How RagdollBuilder sets up a ragdoll.
struct RagdollBuildOptions {
    static constexpr int DEFAULT_LAYER = 0;
    int layer = 8; // of every body; the character's ground casts leave it out
    // What can knock him over: every layer but the default one (the street) and his own.
    uint32_t hitLayers = ~((1u << DEFAULT_LAYER) | (1u << 8));
    // What the animated character walks on and slides along (his own layer is always left out).
    uint32_t groundLayers = 0xFFFFFFFFu;
    bool visuals = true; // the low-poly body parts on the bodies
    bool logStateChanges = false;
};

} // namespace lurch::engine::puppet
