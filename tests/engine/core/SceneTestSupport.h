#pragma once
// Component types and a fixture shared by the scene, template and reflection tests. Each test
// gets its own runtime and a throw-away content root to write scene and template files into.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRef.h"
#include "tests/support/TempDir.h"

namespace lurch::engine::core::scenetest {

// What the lifecycle hooks of the test components saw, in order ("Awake Car speed=2", ...).
std::vector<std::string>& Journal();

struct Tuning {
    float gain = 1;
    int steps = 0;
};
void Describe(TypeBuilder<Tuning>& type);

class Mover : public Component {
    LURCH_TYPE(Mover)
public:
    float speed = 1;
    int laps = 0;
    std::string label;
    Vec3 offset{0};
    Tuning tuning;
    Ref<Mover> next;
    Ref<Transform> target;
    Ref<SceneObject> other;

    void Awake() override;
    void OnDestroy() override;
};

// Reads a field of another component in Awake: only right if that one was filled first.
class Reader : public Component {
    LURCH_TYPE(Reader)
public:
    Ref<Mover> source;
    float seenSpeed = -1;
    void Awake() override;
};

class Gauge : public Component {
    LURCH_TYPE(Gauge)
public:
    int level = 0;
    int setterCalls = 0;
};

class Counter : public Component {
    LURCH_TYPE(Counter)
public:
    int count = 0;
    Event<> onFire;
    void Add(int amount) { count += amount; }
    void Bump() { ++count; }
};

class Spawner : public Component {
    LURCH_TYPE(Spawner)
public:
    TemplateRef carTemplate;
};

// Describes nothing: cannot be copied.
class Opaque : public Component {};
// Inherits Mover's description without describing itself: a copy would silently lose its type.
class FastMover : public Mover {};

void RegisterTypes();

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture();
    ~SceneFixture() override;

    // Writes `text` to `relativePath` under the content root; returns the absolute path.
    std::string Write(const std::string& relativePath, std::string_view text);
    SceneManager& Scenes() { return runtime.Scenes(); }
    std::vector<std::string> ObjectPaths() const;
    template <class T> T* ComponentAt(std::string_view path) const {
        for (SceneObject* o : runtime.AllObjects())
            if (o->Path() == path) return o->GetComponent<T>();
        return nullptr;
    }
    SceneObject* ObjectAt(std::string_view path) const;

    testing::TempDir dir;
    LogCapture log;
    Runtime runtime;
};

} // namespace lurch::engine::core::scenetest
