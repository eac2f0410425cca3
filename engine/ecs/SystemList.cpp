/*
 * Runs systems and one-frame clears in the order they were added, under a state that only moves
 * forward from Building through Running to Destroyed. Adding is allowed only in Building and Run
 * only in Running; an Add, Init or Run out of turn ends in ReportMisuse, which does not return. A
 * step without a system is a one-frame point.
 */
#include "engine/ecs/SystemList.h"

#include "engine/ecs/Misuse.h"

namespace lurch::engine::ecs {

SystemList::SystemList(std::string name_, World& world_) : name(std::move(name_)), world(world_) {}

SystemList::~SystemList() = default;

void SystemList::RequireBuilding(const char* operation) const {
    if (state != State::Building) {
        ReportMisuse("system list '" + name + "': " + operation + " after Init; systems are added before it");
    }
}

SystemList& SystemList::Add(std::unique_ptr<ISystem> system) {
    RequireBuilding("Add");
    if (!system) ReportMisuse("system list '" + name + "': Add of an empty system");
    steps.push_back({std::move(system), {}, nullptr});
    return *this;
}

SystemList& SystemList::AddOneFrame(const std::string& recordName, void (*clearRecords)(World&)) {
    RequireBuilding("OneFrame");
    steps.push_back({nullptr, recordName, clearRecords});
    return *this;
}

void SystemList::Init() {
    if (state != State::Building) ReportMisuse("system list '" + name + "': Init called twice or after Destroy");
    // Set before the loop, so a system that tries to add steps from its own Init is stopped before
    // steps can grow under the iteration.
    state = State::Running;
    for (Step& step : steps) {
        if (step.system) step.system->Init(world);
    }
}

void SystemList::Run() {
    if (state != State::Running) {
        ReportMisuse("system list '" + name + "': Run " +
                     (state == State::Building ? "before Init" : "after Destroy"));
    }
    for (Step& step : steps) {
        if (step.system) {
            step.system->Run();
        } else {
            step.clearRecords(world);
        }
    }
}

void SystemList::Destroy() {
    bool wasRunning = state == State::Running;
    // Destroying a list that was never initialised still closes it: a later Init, Add or Run
    // aborts.
    state = State::Destroyed;
    if (!wasRunning) return;
    for (Step& step : steps) {
        if (step.system) step.system->Destroy();
    }
}

std::vector<std::string> SystemList::Describe() const {
    std::vector<std::string> lines;
    lines.reserve(steps.size());
    for (const Step& step : steps) {
        lines.push_back(step.system ? std::string(step.system->Name()) : "one-frame " + step.recordName);
    }
    return lines;
}

} // namespace lurch::engine::ecs
