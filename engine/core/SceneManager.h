#pragma once
// Loaded scenes of a runtime and the scene list (build indices). A load replaces every scene
// but the persistent set (Single) or goes beside them (Additive). Asynchronous loads complete
// at the end of a frame; one whose activation is held waits, and the loads queued behind it
// wait too, until activation is allowed.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace lurch::engine::core {

class Runtime;

enum class LoadMode { Single, Additive };

struct SceneInfo {
    int id = 0;            // unique per load; 0 is the persistent set
    std::string name;
    std::string path;
    int buildIndex = -1;
};

struct [[nodiscard]] SceneResult {
    bool ok = true;
    std::string error;
    int sceneId = 0;
    explicit operator bool() const { return ok; }
};

class SceneLoadOperation {
public:
    bool IsDone() const { return done; }
    bool Failed() const { return !result.ok; }
    const SceneResult& Result() const { return result; }
    // 0.9 while held back, 1 once done.
    float Progress() const { return done ? 1.0f : 0.9f; }
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class SceneManager;
    std::string scene;
    LoadMode mode = LoadMode::Single;
    bool unload = false;
    int unloadId = 0;
    bool done = false;
    SceneResult result;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    // The scene list: build index i is entry i; a scene is named after its file's stem.
    void SetBuildList(std::vector<std::filesystem::path> scenePaths);
    int SceneCountInBuildList() const { return int(buildList.size()); }
    // A build index or a name of the list, or a path to a scene file.
    std::filesystem::path ResolveScenePath(const std::string& scene, int* buildIndex = nullptr) const;

    // Loads at once (start-up, tools, tests). A Single load destroys the replaced scenes on
    // the spot, so game code mid-frame uses LoadSceneAsync.
    SceneResult LoadScene(const std::string& scene, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& scene, LoadMode mode = LoadMode::Single);
    // Destroys the scene's objects at the end of the frame, then raises sceneUnloaded.
    std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(int sceneId);
    // An empty scene to put objects in.
    int CreateScene(const std::string& name);

    const SceneInfo* GetScene(int sceneId) const;
    const SceneInfo* GetSceneByName(const std::string& name) const;
    const SceneInfo* GetActiveScene() const;
    bool SetActiveScene(int sceneId);
    std::vector<SceneInfo> LoadedScenes() const;

    Event<SceneInfo, LoadMode> sceneLoaded;
    Event<SceneInfo> sceneUnloaded;

    // Completes due asynchronous operations. The manager registers it as an EndOfFrame hook
    // of its runtime; operations started while it runs wait for the next end of frame.
    void ProcessPending();

private:
    SceneResult LoadNow(const std::string& scene, LoadMode mode);
    SceneResult CheckedUnload(int sceneId);
    void UnloadNow(int sceneId);
    bool IsEmptyInitialScene(int sceneId) const;

    Runtime& runtime;
    std::vector<std::filesystem::path> buildList;
    std::vector<SceneInfo> loaded;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending;
    int nextSceneId = 1;
    int initialSceneId = 0; // the "Untitled" scene objects go to before any load
    int endOfFrameHook = 0;
};

} // namespace lurch::engine::core
