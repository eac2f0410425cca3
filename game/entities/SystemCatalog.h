#pragma once
// Which systems exist, by name. A system class registers itself once, at start-up, before the
// entity world is first read:
//
//     SystemCatalog::Register<PlayerRotateSystem>();
//
// and the world's lists then hold it at its place in SystemOrder.h. The name is the class
// name without namespaces, and must be one of that table's names.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ecs/ISystem.h"
#include "engine/ecs/SystemList.h"
#include "engine/ecs/TypeName.h"

namespace lurch::game::entities {

class SystemCatalog {
public:
    using Factory = std::unique_ptr<engine::ecs::ISystem> (*)();

    template <class S> static void Register() { Register(engine::ecs::TypeName<S>(), &Make<S>); }
    // A name missing from the run order, or a second factory under a taken name, is a
    // programming error that stops the program with a message. Registering the same factory
    // again does nothing.
    static void Register(std::string_view name, Factory factory);
    static bool IsRegistered(std::string_view name);

    // Append the registered systems of each list, in run order.
    static void AppendUpdateSystems(engine::ecs::SystemList& list);
    static void AppendLateUpdateSystems(engine::ecs::SystemList& list);

    // Forgets every registration, so a test's systems do not outlive the test.
    static void Reset();

private:
    template <class S> static std::unique_ptr<engine::ecs::ISystem> Make() { return std::make_unique<S>(); }
};

} // namespace lurch::game::entities
