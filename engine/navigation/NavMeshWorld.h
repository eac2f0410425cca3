#pragma once
// The navigation state of one runtime: settings, the built mesh and whether it is out of date.
// Made on first use; it then follows the runtime's scene loads and unloads and lives exactly as
// long as the runtime, which owns it (Runtime::Services). Module-private; NavMesh is the facade.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSettings.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::navigation {

class NavMeshData;

class NavMeshWorld {
public:
    static NavMeshWorld& For(core::Runtime& runtime);
    // The runtime's state if it has any yet.
    static NavMeshWorld* Find(core::Runtime& runtime);
    // Null when no runtime exists.
    static NavMeshWorld* ForCurrent();

    explicit NavMeshWorld(core::Runtime& runtime);
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    NavMeshBuildResult Build();
    // The next query (or the end of this frame) rebuilds first.
    void MarkOutOfDate() { outOfDate = true; }
    // The mesh after any due rebuild; null when there is none.
    NavMeshData* Mesh();

    const NavMeshSettings& Settings() const { return settings; }
    bool SetSettings(const NavMeshSettings& value);

private:
    core::Runtime& runtime;
    NavMeshSettings settings;
    std::unique_ptr<NavMeshData> mesh;
    bool outOfDate = true; // the first use builds from whatever is loaded then
};

} // namespace lurch::engine::navigation
