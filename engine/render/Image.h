#pragma once
// Pixels read back from the GPU: RGBA8, rows top to bottom.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lurch::engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // (0, 0) is the top left; outside the image: transparent black.
    core::Color Pixel(int x, int y) const;
    // Writes a PNG; false with `error` naming the file when it cannot.
    [[nodiscard]] bool SavePng(const std::filesystem::path& file, std::string& error) const;
};

} // namespace lurch::engine::render
