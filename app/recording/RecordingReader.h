#pragma once
// Reads a recording (docs/recording.md). Anything it does not take, from a foreign file to a
// run cut short, is refused with the number of the line that is wrong and what is wrong there.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/recording/Recording.h"

namespace lurch::app::recording {

struct ReadResult {
    std::optional<Recording> recording;
    std::string error; // "line 12: ..." (the file variant puts the file's name first)

    bool Ok() const { return recording.has_value(); }
};

// A file larger than this is refused before it is read.
inline constexpr std::uintmax_t MAX_RECORDING_BYTES = 512u << 20;

ReadResult ReadRecording(std::string_view text);
ReadResult ReadRecordingFile(const std::filesystem::path& file);

} // namespace lurch::app::recording
