// The remote-settings answer: any bytes are a well-formed answer or a named refusal; a
// well-formed one writes and reads back the same; and an answer that the game's check takes
// never stops the tuning pass (over the shipped offline table and every binding).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/RemoteSettingsPayload.h"
#include "game/tuning/OfflineRemoteSettings.h"
#include "game/tuning/RemoteAnswerCheck.h"
#include "game/tuning/RemoteSettingsBinder.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/tuning/TuningTypes.h"

using namespace lurch::game::tuning;
using lurch::engine::services::RemoteSettings;
using lurch::engine::services::RemoteSettingsPayload;
using lurch::engine::services::RemoteValues;

namespace {

// Both are set once in LLVMFuzzerInitialize and reused for every input; they point into function
// statics that last until the process exits.
RemoteSettings* service = nullptr;
RemoteSettingsBinder* binder = nullptr;

std::string ShippedTable() {
    std::ifstream in(std::string(LURCH_SOURCE_DIR) + "/content/settings/offline_settings.csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lurch::engine::core::Log::SetConsoleEnabled(false);
    RegisterTuningTypes();
    static lurch::engine::core::Runtime runtime;
    static RemoteSettings settings;
    service = &settings;
    auto& store = runtime.CreateObject("Tuning").AddComponent<RemoteSettingsValues>();
    binder = &runtime.CreateObject("Binder").AddComponent<RemoteSettingsBinder>();
// Makes one binding per tuning value: the property's name fills both name fields, and the type's
// own name is the type text, except that Text becomes "string". The other macro arguments go
// unused.
#define LURCH_FUZZ_BIND(Type, property, FIELD, MIRROR, parse) \
    binder->bindings.push_back({&store, #property, #property, std::string(#Type) == "Text" ? "string" : #Type});
    LURCH_TUNING_VALUES(LURCH_FUZZ_BIND)
#undef LURCH_FUZZ_BIND
    OfflineRemoteSettings::globalArray =
        std::make_shared<std::vector<KeyTypeValue>>(OfflineRemoteSettings::ParseCSV(ShippedTable(), "offline_settings.csv"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RemoteValues values;
    std::string error;
    if (!RemoteSettingsPayload::Parse(text, values, error)) {
        // A refusal without a message counts as a failure, so Parse has to set error whenever it
        // returns false.
        if (error.empty()) std::abort();
        return 0;
    }
    RemoteValues again;
    if (!RemoteSettingsPayload::Parse(RemoteSettingsPayload::Write(values), again, error) || again != values) std::abort();
    // A truthy result is a refusal and ends the input here; only values the check takes are
    // required to get through the pass.
    if (RemoteAnswerCheck::Check(values)) return 0;
    // The values are moved away here, so the round-trip comparison and the check have to come
    // first. Service, binder and store carry over between inputs, so what a pass meets can depend
    // on the inputs before it.
    service->Replace(std::move(values), "fuzz");
    if (!binder->RunPass().complete) std::abort();
    return 0;
}
