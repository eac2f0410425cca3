/*
 * Looks up single pixels and saves the picture as a PNG.
 */
#include "engine/render/Image.h"

#include <stb_image_write.h>

namespace lurch::engine::render {

core::Color Image::Pixel(int x, int y) const {
    // The size test also covers an array shorter than width and height promise, which would
    // otherwise be read past its end.
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < size_t(width) * size_t(height) * 4) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Image::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (Empty() || rgba.size() != size_t(width) * size_t(height) * 4) {
        error = "cannot write " + file.string() + ": the image is empty";
        return false;
    }
    std::error_code ec;
    // A failure here does not stop the save; the write decides, and the folder's error is added to
    // the message if it fails.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + file.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

} // namespace lurch::engine::render
