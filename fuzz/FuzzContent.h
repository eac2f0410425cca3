#pragma once
// A content root for fuzz targets that read files: a fresh directory whose content/ is the
// shipped content, so inputs that name shipped templates find them, and a file that takes
// each input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"

namespace lurch::fuzz {

class FuzzContent {
public:
    // `relative`: where each input is written, under the root.
    explicit FuzzContent(const std::string& relative) {
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        root = base / ("lurch-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / std::filesystem::path(relative).parent_path());
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::path(LURCH_SOURCE_DIR) / "content", root / "content", ignored);
        input = root / relative;
        static std::filesystem::path made;
        made = root;
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(made, error); // the link to content/, not what it names
        });
        engine::core::ContentRoot::Set(root);
        engine::core::Log::SetConsoleEnabled(false); // every input is an error of some kind
    }

    const std::filesystem::path& Write(const uint8_t* data, size_t size) const {
        std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
        return input;
    }

private:
    std::filesystem::path root, input;
};

} // namespace lurch::fuzz
