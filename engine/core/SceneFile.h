#pragma once
// Reads scene files and template files (JSON, see docs/scene-files.md) into SceneFileData.
// Everything is checked here: unknown keys, component types and badly typed values are errors
// that name the file and the JSON pointer; malformed JSON names the line and column. Field
// values stay as Values: members are checked when the builder writes them.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/SceneData.h"

namespace lurch::engine::core {

enum class SceneFileKind {
    Scene,    // any number of top-level objects; top-level ones may be persistent
    Template, // exactly one root object; nothing persistent
};

class SceneFile {
public:
    // `label` names the file in messages.
    [[nodiscard]] static bool Read(const std::filesystem::path& file, const std::string& label, SceneFileKind kind,
                                   SceneFileData& out, std::string& error);
    [[nodiscard]] static bool Parse(std::string_view text, const std::string& label, SceneFileKind kind,
                                    SceneFileData& out, std::string& error);

    // Deeper nesting of objects or field values is refused rather than risking the stack.
    static constexpr int MAX_DEPTH = 128;
};

} // namespace lurch::engine::core
