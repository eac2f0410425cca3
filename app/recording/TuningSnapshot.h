#pragma once
// The tuning values in force (game/tuning/RemoteSettingsValues), as a recording keeps them: a
// replay compares the values it runs with against the recorded ones, so changed content is
// named rather than showing up only as a different end state.
#include <string>
#include <vector>

#include "app/recording/Recording.h"

namespace lurch::app::recording {

class TuningSnapshot {
public:
    // Every value of the store in its order: numbers as the shortest text that reads back the
    // same, flags as true/false, texts as they are; a text never set has no value.
    static std::vector<TuningValue> Take();
    // One phrase per value that differs, in the recorded order, then the values only one side
    // has; empty when they agree.
    static std::vector<std::string> Differences(const std::vector<TuningValue>& recorded,
                                                const std::vector<TuningValue>& now);
};

} // namespace lurch::app::recording
