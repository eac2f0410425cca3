// Scene files as `--scene` loads them: parsed, built into a runtime that knows the engine's UI
// and input components, then hashed and dumped as `--dump` does.
#include <cstddef>
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/core/SceneDump.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyToggle.h"
#include "engine/ui/UiTypes.h"
#include "fuzz/FuzzContent.h"

namespace {
lurch::fuzz::FuzzContent* content = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lurch::engine::ui::RegisterUiTypes();
    lurch::engine::input::RegisterInputTypes();
    content = new lurch::fuzz::FuzzContent("scenes/fuzz.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lurch::engine::core;
    const auto& file = content->Write(data, size);
    Runtime runtime;
    if (!runtime.Scenes().LoadScene(file.string()).ok) return 0;
    (void)SceneDump::Hash(runtime);
    (void)SceneDump::Write(runtime);
    return 0;
}
