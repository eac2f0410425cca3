#pragma once
// A named, ordered list of systems and one-frame points, run as a whole once per frame.
//
//     SystemList list("UpdateSystems", world);
//     list.Add<JoystickDragSystem>().Add<SwerveRunSystem>().OneFrame<DragHandlerComponent>();
//     list.Init();   // once: each system gets the world and obtains its filters
//     list.Run();    // every frame, in order; a one-frame point removes its records from every entity
//     list.Destroy();
#include "engine/ecs/ISystem.h"
#include "engine/ecs/TypeName.h"
#include "engine/ecs/World.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lurch::engine::ecs {

class SystemList {
public:
    SystemList(std::string name, World& world);
    // Frees the systems without calling Destroy: their world may already be gone by then.
    ~SystemList();
    SystemList(const SystemList&) = delete;
    SystemList& operator=(const SystemList&) = delete;

    SystemList& Add(std::unique_ptr<ISystem> system);
    template <class S, class... Args> SystemList& Add(Args&&... args) {
        return Add(std::make_unique<S>(std::forward<Args>(args)...));
    }
    // From here on, each run removes every T from every entity when it reaches this point.
    template <class T> SystemList& OneFrame() {
        return AddOneFrame(TypeName<T>(), [](World& w) { w.DeleteAll<T>(); });
    }

    void Init();
    void Run();
    // Calls each system's Destroy in list order; later calls, or a list never initialised, do nothing.
    void Destroy();

    const std::string& Name() const { return name; }
    World& GetWorld() const { return world; }
    bool IsInitialized() const { return state == State::Running; }
    // Run order, one line per step: a system's name, or "one-frame <Record>".
    std::vector<std::string> Describe() const;

private:
    enum class State { Building, Running, Destroyed };
    struct Step {
        std::unique_ptr<ISystem> system;  // null for a one-frame point
        std::string recordName;
        void (*clearRecords)(World&) = nullptr;
    };

    SystemList& AddOneFrame(const std::string& recordName, void (*clearRecords)(World&));
    void RequireBuilding(const char* operation) const;

    std::string name;
    World& world;
    std::vector<Step> steps;
    State state = State::Building;
};

} // namespace lurch::engine::ecs
