#pragma once
// The store of tuning values. Each value lives three times: the class-wide field every reader
// uses (MAN_SPEED_WALK), an instance mirror for inspecting the scene object (_MAN_SPEED_WALK),
// and a property (man_speed_walk) whose setter stores, mirrors and, for the five text tables,
// parses at once. Nothing has a default here: until the binder's first pass numbers are 0,
// flags false, texts and parsed lists absent. The offline file holds the real defaults.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "game/tuning/Barrier.h"
#include "game/tuning/Level.h"
#include "game/tuning/LevelDifficulty.h"
#include "game/tuning/RemoteSettingsValueList.h"
#include "game/tuning/SwerveRestore.h"
#include "game/tuning/TuningText.h"

namespace lurch::game::tuning {

class RemoteSettingsValues : public engine::core::Component {
    LURCH_TYPE(RemoteSettingsValues)
public:
#define LURCH_TUNING_CLASS_WIDE(Type, property, FIELD, MIRROR, parse) static inline Type FIELD{};
    LURCH_TUNING_VALUES(LURCH_TUNING_CLASS_WIDE)
#undef LURCH_TUNING_CLASS_WIDE

#define LURCH_TUNING_MIRROR(Type, property, FIELD, MIRROR, parse) Type MIRROR{};
    LURCH_TUNING_VALUES(LURCH_TUNING_MIRROR)
#undef LURCH_TUNING_MIRROR

    // Each parse replaces its class-wide list with a new one. The instance copies of the first
    // four are second lists with the same elements; parsed_policemans is the class-wide list.
    static inline std::shared_ptr<std::vector<Level>> PARSED_LEVELS;
    static inline std::shared_ptr<std::vector<Barrier>> PARSED_BARRIERS;
    static inline std::shared_ptr<std::vector<LevelDifficulty>> PARSED_LEVELS_DIFFICULTY;
    static inline std::shared_ptr<std::vector<SwerveRestore>> PARSED_LEVELS3;
    static inline std::shared_ptr<std::vector<float>> PARSED_POLICEMANS;
    std::shared_ptr<std::vector<Level>> parsed_levels;
    std::shared_ptr<std::vector<Barrier>> parsed_barriers;
    std::shared_ptr<std::vector<LevelDifficulty>> parsed_levels_difficulty;
    std::shared_ptr<std::vector<SwerveRestore>> parsed_levels3;
    std::shared_ptr<std::vector<float>> parsed_policemans;

    engine::core::Event<> onLevelsParsed;   // after each parse of levels
    engine::core::Event<> onBarriersParsed; // after each parse of barriers

    // Getters return the class-wide field; setters store it, mirror it and run the value's parse.
#define LURCH_TUNING_PROPERTY(Type, property, FIELD, MIRROR, parse) \
    Type property() const { return FIELD; }                         \
    void property(Type value);
    LURCH_TUNING_VALUES(LURCH_TUNING_PROPERTY)
#undef LURCH_TUNING_PROPERTY

    // The parsers the setters run. A failure is reported through TuningFailure (it stops a
    // binder pass) and leaves the records read before it in the class-wide list; the copy, the
    // event and the log line then do not happen. Each returns whether it got through.
    bool ParseLevels();
    bool ParseLevels2();
    bool ParseLevels3();
    bool ParseBarriers();
    bool ParsePolicemans();

    // Listens to the binder's onComplete: raises the one-frame RemoteSettingsUpdated on an
    // entity of its own, so the character systems re-read the animation speeds.
    void RemoteSettingsHandled();

    static float FloatSafeParse(const Text& input);

    // Every value and list back to "never set" (tests and tools run several passes per process).
    static void ResetClassWide();

private:
    bool NoParse() { return true; }
};

} // namespace lurch::game::tuning
