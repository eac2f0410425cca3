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

namespace {

using Entry = std::pair<core::Runtime*, std::weak_ptr<NavMeshWorld>>;

// Runtimes are few and main-thread only. The weak half expires with the runtime's hooks, so a
// new runtime at a recycled address never inherits an old mesh. Never freed: a runtime that is
// itself a static may still tear down after every other static.
std::vector<Entry>& Registry() {
    static auto* registry = new std::vector<Entry>;
    return *registry;
}

} // namespace

NavMeshWorld* NavMeshWorld::Find(core::Runtime& runtime) {
    auto& registry = Registry();
    std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
    for (auto& [owner, world] : registry)
        if (owner == &runtime) return world.lock().get();
    return nullptr;
}

NavMeshWorld& NavMeshWorld::For(core::Runtime& runtime) {
    if (NavMeshWorld* existing = Find(runtime)) return *existing;
    auto& registry = Registry();

    auto world = std::make_shared<NavMeshWorld>(runtime);
    std::weak_ptr<NavMeshWorld> weak = world;
    core::SceneManager& scenes = runtime.Scenes();
    scenes.sceneLoaded.AddListener([weak](core::SceneInfo, core::LoadMode) {
        if (auto w = weak.lock()) w->MarkOutOfDate();
    });
    scenes.sceneUnloaded.AddListener([weak](core::SceneInfo) {
        if (auto w = weak.lock()) w->MarkOutOfDate();
    });
    // Loads finish at the end of a frame: rebuild there, before the next frame's queries.
    runtime.AddStageHook(core::FrameStage::EndOfFrame, [world] {
        if (world->outOfDate) (void)world->Build();
    });
    registry.emplace_back(&runtime, weak);
    return *world;
}

NavMeshWorld* NavMeshWorld::ForCurrent() {
    core::Runtime* runtime = core::Runtime::CurrentOrNull();
    return runtime ? &For(*runtime) : nullptr;
}

NavMeshWorld::NavMeshWorld(core::Runtime& r) : runtime(r) {}

// Runs while the runtime's hooks are torn down: the runtime is not touched here.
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
