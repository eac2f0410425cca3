/*
 * Sends parked cars out at a level-dependent interval. Start() reads the interval and fills the
 * pool from the full car list; Update() counts time and, when the interval has passed, takes a
 * random car out of the pool, gives it a random lane and starts it. The car puts itself back at
 * the end of its drive, so the pool holds just the cars free to leave.
 */
#include "game/hazards/TransportManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/hazards/Transport.h"
#include "game/race/GameManager.h"
#include "game/tuning/Level.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/tuning/TuningText.h"

namespace lurch::game::hazards {

using tuning::RemoteSettingsValues;

void TransportManager::TransportPath::Describe(engine::core::TypeBuilder<TransportPath>& type) {
    type.Field("A", &TransportPath::A).Field("B", &TransportPath::B);
}

void TransportManager::Describe(engine::core::TypeBuilder<TransportManager>& type) {
    type.Field("transportPaths", &TransportManager::transportPaths)
        .Field("transports", &TransportManager::transports)
        .Field("transportsPool", &TransportManager::transportsPool)
        .Field("interval", &TransportManager::interval);
}

float TransportManager::IntervalForLevel(int levelIndex) {
    // An absent list reads like an empty one: a single empty entry, which gives 1 s.
    const std::string list = RemoteSettingsValues::BARRIERS_25.value_or("");
    // With "3,2.5,2" the last index is 2: position 1 gives 2.5, -1 is clamped to 0 and gives 3,
    // and 7 gives 2. The entries are views into `list`, which has to stay alive while they are
    // read.
    const std::vector<std::string_view> entries = tuning::SplitAll(list, ',');
    const int last = int(entries.size()) - 1;
    return tuning::FloatSafeParse(entries[size_t(std::clamp(levelIndex, 0, last))]);
}

void TransportManager::ReadInterval() {
    const race::GameManager* race = race::GameManager::Instance();
    // The id is remembered even when the level is not found, so Update() does not read again every
    // frame.
    intervalLevelId = race ? race->currentLevelId : 0;
    const int levelIndex = race ? tuning::Level::FindLevelIdx(intervalLevelId, RemoteSettingsValues::PARSED_LEVELS) : -1;
    interval = IntervalForLevel(levelIndex);
    char every[32];
    std::snprintf(every, sizeof every, "%.1f", double(interval));
    engine::core::Log::Info(GetSceneObject().Path() + ": a car every " + every + " s on " +
                            std::to_string(transportPaths.size()) + " lanes");
}

void TransportManager::Start() {
    ReadInterval();
    timer = 0;
    transportsPool.clear();
    for (const auto& car : transports)
        if (car) transportsPool.push_back(car);
}

void TransportManager::Update() {
    if (const race::GameManager* race = race::GameManager::Instance(); race && race->currentLevelId != intervalLevelId)
        ReadInterval();
    timer += engine::core::Time::DeltaTime();
    if (timer <= interval) return;
    // The clock restarts even when every car is out, so the next try is a whole interval away.
    timer = 0;
    // A car destroyed with its scene object cannot drive again.
    std::erase_if(transportsPool, [](const engine::core::Ref<Transport>& car) { return !car; });
    if (transportsPool.empty() || transportPaths.empty()) return;
    auto& random = engine::core::Random::Global();
    randomTransportIdx = random.Range(0, int(transportsPool.size()));
    randomPath = random.Range(0, int(transportPaths.size()));
    Transport& car = *transportsPool[size_t(randomTransportIdx)];
    // The lane goes in before Play(), which places the car at that lane's A.
    car.transportPath = transportPaths[size_t(randomPath)];
    car.Play();
    // The index still fits because Play() leaves the pool alone.
    transportsPool.erase(transportsPool.begin() + randomTransportIdx);
}

} // namespace lurch::game::hazards
