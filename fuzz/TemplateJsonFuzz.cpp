// Template files as a scene's "template" key or a template field loads them, then copied into
// a runtime (engine UI and input components known) and dumped.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneDump.h"
#include "engine/core/Template.h"
#include "engine/input/KeyToggle.h"
#include "engine/ui/UiTypes.h"
#include "fuzz/FuzzContent.h"

namespace {
lurch::fuzz::FuzzContent* content = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lurch::engine::ui::RegisterUiTypes();
    lurch::engine::input::RegisterInputTypes();
    content = new lurch::fuzz::FuzzContent("templates/fuzz.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lurch::engine::core;
    content->Write(data, size);
    Template::ClearCache();
    std::string error;
    auto asset = Template::Load("templates/fuzz.json", error);
    if (!asset) return 0;
    Runtime runtime;
    if (!Instantiate(*asset)) return 0;
    (void)SceneDump::Hash(runtime);
    (void)SceneDump::Write(runtime);
    return 0;
}
