// The save file as found on disk: whatever its bytes, opening it gives a working store and
// loses none of them. A readable store opens with its values; anything else is moved aside
// byte for byte, or left as it is; and what the store then saves reads back after a restart.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

using namespace lurch::engine::storage;
namespace fs = std::filesystem;

namespace {

fs::path dir;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lurch::engine::core::Log::SetConsoleEnabled(false);
    // In memory where there is a RAM disk: every input is a file write and an open.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir = base / ("lurch-fuzz-save-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(dir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path(), ec);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = dir / KeyValueStore::FILE_NAME;
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));

    bool saved = false;
    {
        OpenResult opened = KeyValueStore::Open(dir);
        Check(opened.store != nullptr);
        switch (opened.outcome) {
        case OpenOutcome::Opened:
            break;
        case OpenOutcome::MovedAside:
            Check(Read(opened.movedAsideTo) == bytes);
            break;
        case OpenOutcome::MemoryOnly:
            Check(Read(file) == bytes);
            return 0;
        case OpenOutcome::ReadOnly: // the directory and the file were just written
            std::abort();
        }
        opened.store->SetString("fuzz", "value");
        // A valid database may still refuse writes (a trigger, a constraint); that is reported, not a fault.
        saved = opened.store->Flush().ok;
    }
    OpenResult again = KeyValueStore::Open(dir);
    Check(again.outcome == OpenOutcome::Opened);
    Check(!saved || again.store->GetString("fuzz", "") == "value");
    return 0;
}
