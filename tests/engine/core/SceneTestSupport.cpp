/*
 * Supplies the bodies of the test components and of the fixture built around them. Mover's hooks
 * append to the journal, which tests read to check the order of events, while Reader records what
 * it saw of another component in Awake. The type registry, content root, template cache and
 * journal are shared by the whole process. The fixture's constructor therefore prepares them
 * before each test, and its destructor restores the content root and cache.
 */
#include "tests/engine/core/SceneTestSupport.h"

#include <fstream>

#include "engine/core/ContentRoot.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core::scenetest {

// Entries pile up across the process until someone clears the list.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Describe(TypeBuilder<Tuning>& type) { type.Field("gain", &Tuning::gain).Field("steps", &Tuning::steps); }

void Mover::Describe(TypeBuilder<Mover>& type) {
    type.Field("speed", &Mover::speed)
        .Field("laps", &Mover::laps)
        .Field("label", &Mover::label)
        .Field("offset", &Mover::offset)
        .Field("tuning", &Mover::tuning)
        .Field("next", &Mover::next)
        .Field("target", &Mover::target)
        .Field("other", &Mover::other);
}

// The cast drops the fraction, so a speed of 5.5 is written as 5.
void Mover::Awake() {
    Journal().push_back("Awake " + GetSceneObject().Path() + " speed=" + std::to_string(int(speed)));
}

void Mover::OnDestroy() { Journal().push_back("Destroy " + GetSceneObject().Path()); }

void Reader::Describe(TypeBuilder<Reader>& type) { type.Field("source", &Reader::source); }

// -2 means Awake ran without a source, as against the initial -1, which means it has not run.
void Reader::Awake() { seenSpeed = source ? source->speed : -2; }

void Gauge::Describe(TypeBuilder<Gauge>& type) {
    type.Property(
            "level", [](const Gauge& g) { return g.level; },
            [](Gauge& g, int v) {
                // Negative input is stored as 0, so -3 gives 0, and the call is counted all the
                // same.
                g.level = v < 0 ? 0 : v;
                ++g.setterCalls;
            })
        .ReadOnlyProperty("doubled", [](const Gauge& g) { return g.level * 2; });
}

void Counter::Describe(TypeBuilder<Counter>& type) {
    type.Field("count", &Counter::count)
        .Field("onFire", &Counter::onFire)
        .Method("Add", &Counter::Add)
        .Method("Bump", &Counter::Bump);
}

void Spawner::Describe(TypeBuilder<Spawner>& type) { type.Field("carTemplate", &Spawner::carTemplate); }

// Runs again for each fixture. Opaque and FastMover are left out because they do not describe
// themselves.
void RegisterTypes() {
    auto& registry = TypeRegistry::Global();
    registry.Register<Mover>();
    registry.Register<Reader>();
    registry.Register<Gauge>();
    registry.Register<Counter>();
    registry.Register<Spawner>();
}

SceneFixture::SceneFixture() {
    RegisterTypes();
    ContentRoot::Set(dir.Path());
    Template::ClearCache();
    Journal().clear();
}

// Without this, later code in the process would keep resolving paths in this test's temporary
// folder.
SceneFixture::~SceneFixture() {
    ContentRoot::Set(".");
    Template::ClearCache();
}

std::string SceneFixture::Write(const std::string& relativePath, std::string_view text) {
    std::filesystem::path file = dir.Path() / relativePath;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // An existing file is replaced.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

std::vector<std::string> SceneFixture::ObjectPaths() const {
    std::vector<std::string> paths;
    for (SceneObject* o : runtime.AllObjects()) paths.push_back(o->Path());
    return paths;
}

// Returns the first match, so of two objects with the same path the second is never found this
// way.
SceneObject* SceneFixture::ObjectAt(std::string_view path) const {
    for (SceneObject* o : runtime.AllObjects())
        if (o->Path() == path) return o;
    return nullptr;
}

} // namespace lurch::engine::core::scenetest
