#pragma once
// A recorded run: what it needs to repeat itself (seed, scene or level, screen, frame times,
// the save it started from), every input event with its frame, the tuning values it ran with
// and its closing line. docs/recording.md describes the text it is kept as.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/storage/StoredValue.h"

namespace lurch::app::recording {

inline constexpr const char* MAGIC = "lurchway-recording";
inline constexpr int FORMAT_VERSION = 1;

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// What the input stage of one frame is handed: an input event, or the screen's new size.
struct FrameEntry {
    std::uint64_t frame = 0;
    std::variant<engine::input::InputEvent, ScreenSize> what;
    bool operator==(const FrameEntry&) const = default;
};

// One tuning value in its recorded form (number, true/false or the text); none: never set.
struct TuningValue {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const TuningValue&) const = default;
};

// The program's closing line: "frames=<n> seconds=<s, 3 decimals> hash=<16 hex digits>".
struct ClosingLine {
    std::uint64_t frames = 0;
    double seconds = 0;
    std::uint64_t hash = 0;

    std::string Text() const;
};

struct Recording {
    std::uint64_t seed = 0;
    std::string scene; // as given to --scene, relative to the content root
    std::optional<std::int32_t> level;
    ScreenSize screen; // when the scene loaded
    // A fixed clock (headless runs); empty: every frame's time is in frameSeconds.
    std::optional<double> fixedFrameSeconds;
    std::vector<double> frameSeconds; // frame 1 first
    engine::storage::StoredValues save; // as the run found it
    std::vector<FrameEntry> entries;    // by frame, in the order they were fed
    std::vector<TuningValue> tuning;    // in force after the first frame
    ClosingLine end;

    // The time the clock handed to frame `frame` (1 is the first).
    double FrameSeconds(std::uint64_t frame) const;
};

} // namespace lurch::app::recording
