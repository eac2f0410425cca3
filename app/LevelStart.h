#pragma once
// `--level N`: the run starts level N at once, by the path the finish screen's restart button
// takes (the start parameters, then the root scene, then the level's location). Once the level
// list has been parsed, an id that is not in it stops the run with an error naming it.
#include <cstdint>

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::app {

class LevelStart {
public:
    // Before the root scene loads, so its race controller finds the parameters.
    LevelStart(engine::core::Runtime& runtime, std::int32_t levelId);
    ~LevelStart();
    LevelStart(const LevelStart&) = delete;
    LevelStart& operator=(const LevelStart&) = delete;

    // The level list did not have the level; the run was asked to stop.
    bool Refused() const { return refused; }

private:
    void Check();

    engine::core::Runtime& runtime;
    std::int32_t levelId;
    bool checked = false;
    bool refused = false;
    int hook = 0;
};

} // namespace lurch::app
