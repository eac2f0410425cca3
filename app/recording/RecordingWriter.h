#pragma once
// A recording's lines as text (docs/recording.md). The recorder writes the parts as the run
// goes: the header before the first frame, then frame times and entries, then the trailer.
#include <cstdint>
#include <string>
#include <vector>

#include "app/recording/Recording.h"

namespace lurch::app::recording {

// Everything up to and including the "events" line (the frames, entries, tuning and end of
// `recording` are not looked at).
std::string HeaderText(const Recording& recording);
std::string FrameTimeLine(std::uint64_t frame, double seconds);
std::string EntryLine(const FrameEntry& entry);
// The tuning values and the end line.
std::string TrailerText(const std::vector<TuningValue>& tuning, const ClosingLine& end);

// The whole recording, each frame's time before its entries.
std::string WriteRecording(const Recording& recording);

} // namespace lurch::app::recording
