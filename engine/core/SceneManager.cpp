/*
 * Keeps the list of loaded scenes and carries out loads and unloads. Immediate loads run at once,
 * while asynchronous ones queue up and are drained by a hook at the end of the frame; both end in
 * the same loading routine. That routine resolves the name, reads the file, builds the objects
 * inside a runtime batch, updates the list, removes replaced scenes, and only then closes the
 * batch and raises sceneLoaded. The steps that report failure come before the list is touched, so
 * a failed load leaves it as it was.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core {
namespace {

std::filesystem::path FromContentRoot(const std::filesystem::path& path) {
    return path.is_absolute() ? path : ContentRoot::Get() / path;
}

// At most nine digits, so the largest, 999999999, fits an int and the later stoul cannot overflow.
// Such text is treated as an index even if a scene file bears that name.
bool IsBuildIndexText(const std::string& text) {
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

SceneResult Failure(std::string error) {
    SceneResult result;
    result.ok = false;
    result.error = std::move(error);
    return result;
}

} // namespace

SceneManager::SceneManager(Runtime& owner) : runtime(owner) {
    // Objects made before any load go into an untitled scene, as in an empty editor scene.
    initialSceneId = CreateScene("Untitled");
    runtime.SetActiveSceneId(initialSceneId);
    endOfFrameHook = runtime.AddStageHook(FrameStage::EndOfFrame, [this] { ProcessPending(); });
}

// The hook holds a pointer to this manager, so it must go too, and the runtime must still exist at
// this point.
SceneManager::~SceneManager() { runtime.RemoveStageHook(endOfFrameHook); }

int SceneManager::CreateScene(const std::string& name) {
    SceneInfo info;
    info.id = nextSceneId++;
    info.name = name;
    loaded.push_back(info);
    return info.id;
}

// The pointer leads into the loaded vector: the next load, creation or unload may invalidate it.
// Keep the id or a copy instead.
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

void SceneManager::SetBuildList(std::vector<std::filesystem::path> scenePaths) { buildList = std::move(scenePaths); }

// Tries three readings in order: build index, file stem, path. If levels/town.json is entry 2 and
// no earlier entry has that stem, "2", "town" and the path itself all give the same file and index
// 2. An empty result means not found; whether the file exists is not tested here.
std::filesystem::path SceneManager::ResolveScenePath(const std::string& scene, int* buildIndex) const {
    if (buildIndex) *buildIndex = -1;
    if (IsBuildIndexText(scene)) {
        size_t index = std::stoul(scene);
        if (index >= buildList.size()) return {};
        if (buildIndex) *buildIndex = int(index);
        return FromContentRoot(buildList[index]);
    }
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].stem() == scene) {
            if (buildIndex) *buildIndex = int(i);
            return FromContentRoot(buildList[i]);
        }
    // Anything else must look like a file, so a mistyped scene name is not read as one.
    if (scene.find('/') == std::string::npos && std::filesystem::path(scene).extension() != ".json") return {};
    // Normalised as text, so levels/./town.json still finds its list entry. A file outside the
    // list is returned with index -1.
    std::filesystem::path file = FromContentRoot(scene).lexically_normal();
    for (size_t i = 0; i < buildList.size(); ++i)
        if (FromContentRoot(buildList[i]).lexically_normal() == file) {
            if (buildIndex) *buildIndex = int(i);
            break;
        }
    return file;
}

SceneResult SceneManager::LoadScene(const std::string& scene, LoadMode mode) { return LoadNow(scene, mode); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& scene, LoadMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->scene = scene;
    op->mode = mode;
    pending.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::UnloadSceneAsync(int sceneId) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->unload = true;
    op->unloadId = sceneId;
    pending.push_back(op);
    return op;
}

void SceneManager::ProcessPending() {
    // Operations started from inside these completions wait for the next end of frame.
    size_t due = pending.size();
    while (due > 0 && !pending.empty()) {
        std::shared_ptr<SceneLoadOperation> op = pending.front();
        if (!op->unload && !op->allowSceneActivation) return; // held: everything behind it waits too
        // Taken off the queue before it runs, so a handler that calls back into this method cannot
        // run it twice.
        pending.erase(pending.begin());
        --due;
        op->result = op->unload ? CheckedUnload(op->unloadId) : LoadNow(op->scene, op->mode);
        // Set before the handlers run, so they can read the outcome.
        op->done = true;
        if (!op->result.ok) Log::Error(op->result.error);
        op->completed.Invoke();
    }
}

bool SceneManager::IsEmptyInitialScene(int sceneId) const {
    if (sceneId != initialSceneId || !GetScene(sceneId)) return false;
    // Roots already waiting to be destroyed count as gone.
    for (Transform* t : runtime.RootsOf(sceneId))
        if (!t->GetSceneObject().IsDestroyPending()) return false;
    return true;
}

SceneResult SceneManager::LoadNow(const std::string& scene, LoadMode mode) {
    int buildIndex = -1;
    std::filesystem::path file = ResolveScenePath(scene, &buildIndex);
    if (file.empty()) {
        if (IsBuildIndexText(scene))
            return Failure("Scene build index " + scene + " is outside the build list (" +
                           std::to_string(buildList.size()) + " scenes)");
        return Failure("Scene '" + scene + "' is neither in the build list nor a path to a scene file");
    }
    SceneFileData data;
    std::string error;
    if (!SceneFile::Read(file, file.string(), SceneFileKind::Scene, data, error)) return Failure(error);

    // Taken before the build, so a failed one leaves a gap in the ids; they are not reused.
    int id = nextSceneId++;
    // A Single load replaces the other scenes: its references may reach only the persistent set.
    std::vector<int> search;
    if (mode == LoadMode::Additive)
        for (const SceneInfo& s : loaded) search.push_back(s.id);
    search.push_back(SceneObject::PERSISTENT_SCENE);

    // Must be matched by EndBatch on both ways out, failure included.
    runtime.BeginBatch();
    SceneBuilder builder(runtime, id, std::move(search));
    if (!builder.Build(data.objects, file.string(), nullptr, error)) {
        runtime.EndBatch();
        return Failure(error);
    }
    SceneInfo info;
    info.id = id;
    info.name = file.stem().string();
    info.path = file.string();
    info.buildIndex = buildIndex;

    std::vector<int> replaced;
    int active = runtime.ActiveSceneId();
    if (active == initialSceneId && IsEmptyInitialScene(initialSceneId)) {
        // The placeholder goes quietly: it never was a scene of the game.
        std::erase_if(loaded, [&](const SceneInfo& s) { return s.id == initialSceneId; });
        // Here an Additive load becomes active too, because the placeholder's id no longer names a
        // listed scene.
        runtime.SetActiveSceneId(id);
    }
    // Collected before the new scene is added, so it is not among them, and as ids, because
    // UnloadNow erases from the list.
    if (mode == LoadMode::Single)
        for (const SceneInfo& s : loaded) replaced.push_back(s.id);
    loaded.push_back(info);
    // Switched before the old scenes go, so that UnloadNow need not pick a substitute for the
    // active one.
    if (mode == LoadMode::Single) runtime.SetActiveSceneId(id);
    for (int old : replaced) UnloadNow(old);
    // Awake and OnEnable of the new objects, now that the scene is complete and in place.
    runtime.EndBatch();
    sceneLoaded.Invoke(info, mode);

    SceneResult result;
    result.sceneId = id;
    return result;
}

SceneResult SceneManager::CheckedUnload(int sceneId) {
    const SceneInfo* scene = GetScene(sceneId);
    if (!scene) return Failure("No loaded scene has id " + std::to_string(sceneId));
    if (loaded.size() == 1) return Failure("Scene '" + scene->name + "' is the only loaded scene and cannot be unloaded");
    UnloadNow(sceneId);
    SceneResult result;
    result.sceneId = sceneId;
    return result;
}

void SceneManager::UnloadNow(int sceneId) {
    const SceneInfo* scene = GetScene(sceneId);
    if (!scene) return;
    // Copied because the entry is erased below while the event still needs it.
    SceneInfo info = *scene;
    // OnDestroy may create objects in the dying scene; a few passes take those too.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<Ref<SceneObject>> roots;
        for (Transform* t : runtime.RootsOf(sceneId)) roots.emplace_back(&t->GetSceneObject());
        if (roots.empty()) break;
        runtime.DestroyImmediate(roots);
    }
    std::erase_if(loaded, [&](const SceneInfo& s) { return s.id == sceneId; });
    // Hands over to the oldest remaining scene, making a new placeholder if none is left. This
    // comes before the event, so its handlers find a listed scene active.
    if (runtime.ActiveSceneId() == sceneId) {
        if (loaded.empty()) initialSceneId = CreateScene("Untitled");
        runtime.SetActiveSceneId(loaded.front().id);
    }
    sceneUnloaded.Invoke(info);
}

} // namespace lurch::engine::core
