#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::core {

SceneManager::SceneManager(Runtime& owner) : runtime(owner) {
    // Objects made before any load go into an untitled scene, as in an empty editor scene.
    runtime.SetActiveSceneId(CreateScene("Untitled"));
}

SceneManager::~SceneManager() = default;

int SceneManager::CreateScene(const std::string& name) {
    SceneInfo info;
    info.id = nextSceneId++;
    info.name = name;
    loaded.push_back(info);
    return info.id;
}

const SceneInfo* SceneManager::GetScene(int sceneId) const {
    for (const SceneInfo& s : loaded)
        if (s.id == sceneId) return &s;
    return nullptr;
}

const SceneInfo* SceneManager::GetSceneByName(const std::string& name) const {
    for (const SceneInfo& s : loaded)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* SceneManager::GetActiveScene() const { return GetScene(runtime.ActiveSceneId()); }

bool SceneManager::SetActiveScene(int sceneId) {
    if (!GetScene(sceneId)) return false;
    runtime.SetActiveSceneId(sceneId);
    return true;
}

std::vector<SceneInfo> SceneManager::LoadedScenes() const { return loaded; }

} // namespace lurch::engine::core
