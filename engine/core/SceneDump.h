#pragma once
// The end state of a run, for the headless program and tests: every live object in creation
// order with its path, active flags and world pose. Values are quantised to 1e-4 before they
// are written or hashed, so noise in the last bits of a float changes neither.
#include <cstdint>
#include <string>

namespace lurch::engine::core {

class Runtime;

class SceneDump {
public:
    static constexpr double QUANTUM = 1e-4;

    // {"objects": N, "hash": "<16 hex digits>", "entries": [{"path", "active",
    // "activeInHierarchy", "position", "rotation" (x, y, z, w), "euler"}, ...]}
    static std::string Write(const Runtime& runtime);
    // FNV-1a 64 over paths, active flags, positions and rotations (as quaternions with w >= 0,
    // since q and -q are the same turn; Euler angles add nothing and wrap at 360).
    static uint64_t Hash(const Runtime& runtime);
};

} // namespace lurch::engine::core
