/*
 * Owns the entity world and runs its systems from the engine's frame callbacks. The first call to
 * World() creates the world, both system lists and a scene object whose Entities component becomes
 * the driver. From then on the driver's Update and LateUpdate run the lists, and its destruction
 * tears everything down. The state is static, so other Entities components share it but run
 * nothing.
 */
#include "game/entities/Entities.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/entities/SystemCatalog.h"
#include "game/entities/components/Components.h"

namespace lurch::game::entities {

using namespace Lurchway::Components;
using engine::core::Log;
using engine::core::Runtime;
using engine::core::SceneObject;

std::unique_ptr<engine::ecs::World> Entities::_world;
std::unique_ptr<engine::ecs::SystemList> Entities::_updateSystems;
std::unique_ptr<engine::ecs::SystemList> Entities::_lateUpdateSystems;
engine::core::Ref<Entities> Entities::driver;
// Counts worlds made: 1 for the first, 2 for one built after a teardown, so a number kept from
// before no longer matches.
std::uint64_t Entities::worldGeneration = 0;

void Entities::Describe(engine::core::TypeBuilder<Entities>&) {}

engine::ecs::World& Entities::World() {
    // _world is set before the systems are initialised, so a call to World() from within Init gets
    // this world and does not build a second.
    if (_world) return *_world;
    _world = std::make_unique<engine::ecs::World>();
    ++worldGeneration;
    BuildLists();
    _updateSystems->Init();
    _lateUpdateSystems->Init();

    Runtime& runtime = Runtime::Current();
    SceneObject& object = runtime.CreateObject("Entities");
    driver = &object.AddComponent<Entities>();
    runtime.MarkPersistent(object);
    return *_world;
}

void Entities::BuildLists() {
    _updateSystems = std::make_unique<engine::ecs::SystemList>("UpdateSystems", *_world);
    SystemCatalog::AppendUpdateSystems(*_updateSystems);
    // Every event and request lives for exactly one run, whoever raised it.
    _updateSystems->OneFrame<BeginDragHandlerComponent>()
        .OneFrame<DragHandlerComponent>()
        .OneFrame<EndDragHandlerComponent>()
        .OneFrame<KillEventComponent>()
        .OneFrame<RespawnEventComponent>()
        .OneFrame<EnterToIdleState>()
        .OneFrame<EnterToWalkState>()
        .OneFrame<EnterToRunState>()
        .OneFrame<CollidingWithKnockbackObject>()
        .OneFrame<RemoteSettingsUpdated>()
        .OneFrame<Lurchway::Components::Start>();

    // No one-frame types are registered here; their removal belongs to the update list alone.
    _lateUpdateSystems = std::make_unique<engine::ecs::SystemList>("LateUpdateSystems", *_world);
    SystemCatalog::AppendLateUpdateSystems(*_lateUpdateSystems);
}

void Entities::Start() {
    if (!IsDriver())
        Log::Error("The Entities component on " + GetSceneObject().Path() +
                   " is not the entity world's own driver; it runs no systems");
}

void Entities::Update() {
    if (IsDriver() && _updateSystems) _updateSystems->Run();
}

void Entities::LateUpdate() {
    if (IsDriver() && _lateUpdateSystems) _lateUpdateSystems->Run();
}

void Entities::OnDestroy() {
    // Destroying a stray copy must not take the world down with it.
    if (IsDriver()) Teardown();
}

// The systems go before the world, since the lists were built on a reference to it. Each list is
// checked first, so a second call does no harm, and a later World() starts afresh.
void Entities::Teardown() {
    if (_updateSystems) {
        _updateSystems->Destroy();
        _updateSystems.reset();
    }
    if (_lateUpdateSystems) {
        _lateUpdateSystems->Destroy();
        _lateUpdateSystems.reset();
    }
    _world.reset();
    driver.Reset();
}

} // namespace lurch::game::entities
