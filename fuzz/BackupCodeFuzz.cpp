// A backup code as a player might type or paste it: never a crash, and any code that is
// accepted writes back to a code that reads the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/backup/ProgressBackup.h"

using lurch::game::backup::ProgressBackup;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const lurch::game::backup::ReadBackup read =
        ProgressBackup::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.Ok()) return 0;
    const lurch::game::backup::ReadBackup again = ProgressBackup::Read(ProgressBackup::Write(read.entries));
    if (!again.Ok() || again.entries != read.entries) std::abort();
    return 0;
}
