// An input recording as found on disk or handed to --replay: refused with the number of the
// line that is wrong, or read; what is read writes back to a text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/recording/RecordingReader.h"
#include "app/recording/RecordingWriter.h"

using namespace lurch::app::recording;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadResult read = ReadRecording(text);
    if (!read.Ok()) {
        if (read.error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    const std::string written = WriteRecording(*read.recording);
    ReadResult again = ReadRecording(written);
    if (!again.Ok() || WriteRecording(*again.recording) != written) std::abort();
    return 0;
}
