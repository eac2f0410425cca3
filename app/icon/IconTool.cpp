// Writes the program's icon for the desktop's icon theme, one PNG per size:
//   lurchway_icon DIR SIZE...   ->  DIR/<SIZE>x<SIZE>/apps/lurchway.png
// The build runs it, and `cmake --install` copies DIR into share/icons/hicolor.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/icon/AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: lurchway_icon DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        if (ec != std::errc() || end != arg.data() + arg.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "lurchway_icon: size '%s' is not a whole number from 16 to 1024\n", argv[i]);
            return 2;
        }
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        std::string error;
        if (!lurch::app::icon::DrawAppIcon(size).SavePng(dir / square / "apps" / "lurchway.png", error)) {
            std::fprintf(stderr, "lurchway_icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
