#pragma once
// Cars crossing the street. The manager keeps the cars that are not driving (parked out of
// sight at its own position) and, every `interval` seconds of the level, sends a random one
// along a random lane. The cars' own contact components decide what a hit does to a runner.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace lurch::game::hazards {

class Transport;

class TransportManager final : public engine::core::Component {
    LURCH_TYPE(TransportManager)
public:
    // One lane: a car starts at A, with A's rotation, and drives straight to B.
    struct TransportPath {
        engine::core::Ref<engine::core::SceneObject> A;
        engine::core::Ref<engine::core::SceneObject> B;
        static void Describe(engine::core::TypeBuilder<TransportPath>& type);
    };

    std::vector<TransportPath> transportPaths;
    std::vector<engine::core::Ref<Transport>> transports; // every car of the street
    std::vector<engine::core::Ref<Transport>> transportsPool; // the cars not driving
    float interval = 0; // seconds between departures, the current level's entry of BARRIERS_25

    void Start() override;
    void Update() override;

    // The level's interval: the entry at the level's position in the level list, the first
    // entry for a level that is not in it and the last for a position beyond the list's end.
    static float IntervalForLevel(int levelIndex);

private:
    // The street may have been loaded before the level was chosen (a race picked from the level
    // list plays in the street that is already there), so the interval follows the level.
    void ReadInterval();

    std::int32_t intervalLevelId = 0; // the level `interval` was read for
    float timer = 0; // since the last departure attempt
    int randomTransportIdx = 0;
    int randomPath = 0;
};

} // namespace lurch::game::hazards
