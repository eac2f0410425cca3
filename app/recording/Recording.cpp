#include "app/recording/Recording.h"

#include <cinttypes>
#include <cstdio>

namespace lurch::app::recording {

std::string ClosingLine::Text() const {
    // Sized by a first pass: a long run's seconds have as many digits as they need.
    const char* pattern = "frames=%" PRIu64 " seconds=%.3f hash=%016" PRIx64;
    const int length = std::snprintf(nullptr, 0, pattern, frames, seconds, hash);
    std::string line(size_t(length > 0 ? length : 0), '\0');
    std::snprintf(line.data(), line.size() + 1, pattern, frames, seconds, hash);
    return line;
}

double Recording::FrameSeconds(std::uint64_t frame) const {
    if (fixedFrameSeconds) return *fixedFrameSeconds;
    if (frame == 0 || frameSeconds.empty()) return 0;
    return frame <= frameSeconds.size() ? frameSeconds[frame - 1] : frameSeconds.back();
}

} // namespace lurch::app::recording
