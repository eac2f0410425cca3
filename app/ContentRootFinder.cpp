/*
 * Picks the directory that relative content paths start from, and joins such paths to it. An
 * override is accepted or refused with no fallback; otherwise candidates are tried in turn and the
 * first that holds content/scenes wins. Failure comes back as text in the result.
 */
#include "app/ContentRootFinder.h"

namespace lurch::app {
namespace fs = std::filesystem;

namespace {

bool HoldsContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "content" / "scenes", ec);
}

} // namespace

ContentRootResult FindContentRoot(const std::optional<fs::path>& overrideRoot) {
    std::error_code ec;
    if (overrideRoot) {
        fs::path root = fs::absolute(*overrideRoot, ec);
        // Being a directory is enough for an override; content/scenes is not looked for here.
        if (ec || !fs::is_directory(root, ec)) return {{}, "--content " + overrideRoot->string() + ": not a directory"};
        return {root, {}};
    }
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // First, so an install prefix inside a source tree still plays its own copy.
        const fs::path installed = (exe.parent_path() / LURCH_INSTALLED_CONTENT_ROOT).lexically_normal();
        if (HoldsContent(installed)) return {installed, {}};
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (HoldsContent(dir)) return {dir, {}};
            // The parent of "/" is "/" again, so without this break the loop would never end.
            if (dir == dir.root_path()) break;
        }
    }
    const fs::path source = LURCH_SOURCE_DIR;
    if (HoldsContent(source)) return {source, {}};
    return {{},
            "cannot find the content directory next to the program or in " + source.string() +
                "; give the directory that holds content/ with --content"};
}

fs::path ResolveContentPath(const fs::path& root, const std::string& path) {
    fs::path p(path);
    return p.is_absolute() ? p : (root / p).lexically_normal();
}

} // namespace lurch::app
