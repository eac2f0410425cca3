#pragma once
// The one entity world of the process, its two system lists and the persistent scene object
// "Entities" that runs them: "UpdateSystems" in its Update, "LateUpdateSystems" in its
// LateUpdate. The first read of World() builds all of it; destroying that object tears it
// down, and a later read builds it afresh.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ecs/SystemList.h"
#include "engine/ecs/World.h"

namespace lurch::game::entities {

class Entities final : public engine::core::Component {
    LURCH_TYPE(Entities)
public:
    // Needs a current runtime on the first call, to make the driver object in.
    static engine::ecs::World& World();
    // Null before the first World() read and after teardown.
    static engine::ecs::SystemList* UpdateSystems() { return _updateSystems.get(); }
    static engine::ecs::SystemList* LateUpdateSystems() { return _lateUpdateSystems.get(); }
    static bool worldIsNull() { return !_world; }
    // How many worlds have been built so far; tells a handle of a torn-down world from one of
    // the world built after it.
    static std::uint64_t WorldGeneration() { return worldGeneration; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Only the component World() made drives the lists; another one (copied into a scene by
    // mistake) must neither run them twice nor tear the world down with its scene.
    bool IsDriver() const { return driver.Get() == this; }
    static void BuildLists();
    static void Teardown();

    static std::unique_ptr<engine::ecs::World> _world;
    static std::unique_ptr<engine::ecs::SystemList> _updateSystems;
    static std::unique_ptr<engine::ecs::SystemList> _lateUpdateSystems;
    static engine::core::Ref<Entities> driver;
    static std::uint64_t worldGeneration;
};

} // namespace lurch::game::entities
