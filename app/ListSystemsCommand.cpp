/*
 * Prints the entity world's update and late-update system lists as numbered lines. Types are
 * registered and a runtime built first, then the world, and only then are the lists read.
 */
#include "app/ListSystemsCommand.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "app/ModuleTypes.h"
#include "app/Options.h"
#include "engine/core/Runtime.h"
#include "engine/ecs/SystemList.h"
#include "game/entities/Entities.h"
#include "game/entities/SystemOrder.h"

namespace lurch::app {
namespace {

constexpr std::string_view ONE_FRAME = "one-frame ";

template <std::size_t N>
void Print(std::ostream& out, const engine::ecs::SystemList& list, const std::array<std::string_view, N>& order) {
    out << list.Name() << ":\n";
    bool any = false;
    for (const std::string& step : list.Describe()) {
        any = true;
        // One-frame steps are printed without a number.
        if (step.starts_with(ONE_FRAME)) {
            out << "  " << step << "\n";
            continue;
        }
        // The number is the step's place in the order table, not a count of printed lines: the
        // table's first entry prints 1, and a step the table lacks prints N + 1.
        auto place = std::find(order.begin(), order.end(), step);
        out << "  " << (place - order.begin()) + 1 << " " << step << "\n";
    }
    if (!any) out << "  (no systems yet)\n";
}

} // namespace

int RunListSystemsCommand(std::ostream& out) {
    RegisterAllTypes();
    // The world's driver is a scene object, so a runtime must exist while the lists are built.
    engine::core::Runtime runtime;
    game::entities::Entities::World();
    Print(out, *game::entities::Entities::UpdateSystems(), game::entities::UPDATE_SYSTEMS_ORDER);
    Print(out, *game::entities::Entities::LateUpdateSystems(), game::entities::LATE_UPDATE_SYSTEMS_ORDER);
    return EXIT_OK;
}

} // namespace lurch::app
