#pragma once
// Keeps the last few seconds of the race in memory, so the wasted screen can show what hit the
// player: at a fixed rate of game time, the world pose of every runner's bones (what his skinned
// body rides on) and of every hazard body of the HazardRoster, each in a PoseTrack.
//
// At the player's knock-out it notes the moment and the culprit (the hazard object his body
// names), goes on for `afterKnockout` seconds to catch the fall, then stops until he is back in
// the race, when it starts over with empty tracks. Nothing else costs anything: the replay reads
// the tracks only when asked.
//
// Memory: a pose is 28 bytes (3 + 4 floats), a sample also has its 8-byte time. At 30 samples
// a second and a 4 s window a track holds 121 samples, so a runner (11 bones) takes 121 ×
// (11 × 28 + 8) = 38 236 bytes and a hazard body 121 × 36 = 4 356 bytes, whatever happens.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/replay/PoseTrack.h"

namespace lurch::game::character {
class Player;
}
namespace lurch::game::race {
class GameManager;
}

namespace lurch::game::replay {

class KnockoutRecorder final : public engine::core::Component {
    LURCH_TYPE(KnockoutRecorder)
public:
    // The runners are its allPlayers, the knock-out its player's.
    engine::core::Ref<race::GameManager> gameManager;
    float sampleRate = 30;    // samples per second of game time
    float window = 4;         // seconds of game time kept
    float afterKnockout = 1;  // seconds of game time still recorded after the knock-out

    struct Track {
        std::vector<engine::core::Ref<engine::core::Transform>> parts; // parents before children
        PoseTrack ring;
        engine::core::Ref<engine::core::Component> owner; // the runner, or the hazard's transform
        bool runner = false;
        int hips = 0; // the part that stands for a runner as a whole
    };

    struct Knockout {
        double time = 0; // game time
        engine::core::Ref<character::Player> runner;
        engine::core::Ref<engine::core::SceneObject> culprit; // may be empty
    };

    void LateUpdate() override;
    // One sample of everything at the present game time, due or not.
    void SampleNow();

    const std::vector<Track>& Tracks() const { return tracks; }
    // The track of a runner, or of the hazard body that is `object` or above it; null if none.
    const Track* RunnerTrack(const character::Player& runner) const;
    const Track* HazardTrack(const engine::core::SceneObject& object) const;
    // The player's knock-out while he is down, else none.
    const std::optional<Knockout>& LastKnockout() const { return knockout; }
    // Every track's memory.
    std::size_t Bytes() const;
    int SamplesPerTrack() const;

private:
    void WatchKnockout(double now);
    void AddNewcomers();
    void AddRunner(character::Player& runner);
    void DropDeparted();

    std::vector<Track> tracks;
    std::optional<Knockout> knockout;
    std::uint64_t rosterVersion = 0;
    double nextSample = 0;
    bool rosterRead = false;
    std::vector<Pose> scratch;
};

} // namespace lurch::game::replay
