#pragma once
// A stretch of street for the obstacles: the race controller on a level, the spawner, tagged
// spawn planes and areas, a walkable floor for the navigation mesh, and the templates by path
// (the game's own under content/, small stand-ins under tests/game/hazards/fixtures/).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ModuleTypes.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSource.h"
#include "game/hazards/ObstaclesSpawner.h"
#include "game/race/GameManager.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::hazards::testing {

using engine::core::SceneObject;
using engine::core::TemplateRef;
using engine::core::Vec3;
using tuning::RemoteSettingsValues;

// A template by its content path; a failure to read it fails the test.
inline TemplateRef LoadTemplate(const std::string& path) {
    std::string error;
    auto loaded = engine::core::Template::Load(path, error);
    EXPECT_TRUE(loaded) << path << ": " << error;
    return TemplateRef(loaded);
}

class ObstacleStreet : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60;
    static constexpr const char* MARKER = "tests/game/hazards/fixtures/tilted_marker.json";

    ObstacleStreet() {
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        app::RegisterAllTypes();
        RemoteSettingsValues::ResetClassWide();
        engine::core::Random::Global().Seed(5);
    }
    ~ObstacleStreet() override {
        RemoteSettingsValues::ResetClassWide();
        engine::core::ContentRoot::Set(std::filesystem::current_path());
    }

    static TemplateRef Load(const std::string& path) { return LoadTemplate(path); }
    template <class T> T& Add(SceneObject& object, const std::function<void(T&)>& setup = {}) {
        runtime.BeginBatch();
        T& component = object.AddComponent<T>();
        if (setup) setup(component);
        runtime.EndBatch();
        return component;
    }
    race::GameManager& Race(int levelId) {
        race = &Add<race::GameManager>(runtime.CreateObject("GameManager"),
                                       [&](race::GameManager& g) { g.currentLevelId = levelId; });
        return *race;
    }
    ObstaclesSpawner& Spawner(const std::function<void(ObstaclesSpawner&)>& setup = {}) {
        spawner = &Add<ObstaclesSpawner>(runtime.CreateObject("Obstacles Spawner"), setup);
        return *spawner;
    }
    SceneObject& Marker(const char* tag, const Vec3& at, float scale = 1) {
        SceneObject& marker = runtime.CreateObject(std::string(tag) + " marker");
        marker.SetTag(tag);
        marker.GetTransform().SetPosition(at);
        marker.GetTransform().SetLocalScale(Vec3(scale));
        return marker;
    }
    // Walkable from -half to +half on x and z, its top at y = 0.
    void Floor(float half) {
        SceneObject& floor = runtime.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.25f, 0});
        floor.AddComponent<engine::navigation::NavMeshSource>().size = {2 * half, 0.5f, 2 * half};
    }
    void Seconds(double seconds) {
        for (int i = 0, n = int(seconds / FRAME + 0.5); i < n; ++i) runtime.Frame(FRAME);
    }
    // Live objects of that name, top level only or under the spawner only.
    std::vector<SceneObject*> Copies(const std::string& name, bool underSpawner) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : runtime.AllObjects()) {
            const engine::core::Transform* parent = o->GetTransform().Parent();
            if (o->Name() == name && (underSpawner ? parent == &spawner->GetTransform() : parent == nullptr))
                out.push_back(o);
        }
        return out;
    }

    engine::core::LogCapture log;
    engine::core::Runtime runtime;
    race::GameManager* race = nullptr;
    ObstaclesSpawner* spawner = nullptr;
};

} // namespace lurch::game::hazards::testing
