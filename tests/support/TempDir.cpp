/*
 * Draws random names until create_directory returns true, which it does only for a new directory;
 * errors on removal are discarded, so the destructor does not throw them.
 */
#include "tests/support/TempDir.h"

#include <random>
#include <string>

namespace lurch::testing {

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        path = std::filesystem::temp_directory_path() / ("lurch-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(path)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace lurch::testing
