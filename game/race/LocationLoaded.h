#pragma once
// The report a scene gives the location manager before its first frame: the root scene asks
// for its street, a location scene says which street it is (and the race may start).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"

namespace lurch::game::race {

class LocationLoaded final : public engine::core::Component {
    LURCH_TYPE(LocationLoaded)
public:
    bool isRootScene = false;
    std::int32_t locationId = 0; // the Id of the location this scene is; unused in the root scene

    void Start() override;

private:
    // The street's respawn points reach the race while the scene starts; a frame later a
    // location that gave none is told off, naming its file.
    engine::core::Coroutine CheckRespawnPoints();
};

} // namespace lurch::game::race
