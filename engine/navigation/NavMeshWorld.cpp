#include "engine/navigation/NavMeshWorld.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace lurch::engine::navigation {

NavMeshWorld* NavMeshWorld::Find(core::Runtime& runtime) { return runtime.Services().Find<NavMeshWorld>(); }

NavMeshWorld& NavMeshWorld::For(core::Runtime& runtime) {
    // The runtime owns the world and destroys it after its scene manager (and so these
    // listeners) and its hooks are gone.
    return runtime.Services().GetOrAdd<NavMeshWorld>([&] {
        auto world = std::make_unique<NavMeshWorld>(runtime);
        NavMeshWorld* w = world.get();
        core::SceneManager& scenes = runtime.Scenes();
        scenes.sceneLoaded.AddListener([w](core::SceneInfo, core::LoadMode) { w->MarkOutOfDate(); });
        scenes.sceneUnloaded.AddListener([w](core::SceneInfo) { w->MarkOutOfDate(); });
        // Loads finish at the end of a frame: rebuild there, before the next frame's queries.
        runtime.AddStageHook(core::FrameStage::EndOfFrame, [w] {
            if (w->outOfDate) (void)w->Build();
        });
        return world;
    });
}

NavMeshWorld* NavMeshWorld::ForCurrent() {
    core::Runtime* runtime = core::Runtime::CurrentOrNull();
    return runtime ? &For(*runtime) : nullptr;
}

NavMeshWorld::NavMeshWorld(core::Runtime& r) : runtime(r) {}

// Runs at the runtime's end, after its objects, scenes and hooks: the runtime is not touched here.
NavMeshWorld::~NavMeshWorld() = default;

NavMeshBuildResult NavMeshWorld::Build() {
    outOfDate = false;
    const auto started = std::chrono::steady_clock::now();
    mesh.reset(); // the old scenes' mesh goes whatever happens
    NavMeshGeometry geometry = NavMeshGeometry::Collect(runtime);
    NavMeshBuildResult result = NavMeshBuilder::Build(geometry, settings, mesh);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!result.ok)
        core::Log::Error("Navigation mesh not built: " + result.error);
    else
        core::Log::Debug(core::Format("Navigation mesh: {0} polygons from {1} sources and {2} obstacles in {3} ms",
                                      result.polygonCount, result.sourceCount, result.obstacleCount, result.seconds * 1000));
    return result;
}

NavMeshData* NavMeshWorld::Mesh() {
    if (outOfDate) (void)Build();
    return mesh.get();
}

bool NavMeshWorld::SetSettings(const NavMeshSettings& value) {
    if (std::string problem = ValidateNavMeshSettings(value); !problem.empty()) {
        core::Log::Error("Navigation settings refused: " + problem);
        return false;
    }
    if (value == settings) return true;
    settings = value;
    outOfDate = true;
    return true;
}

} // namespace lurch::engine::navigation
