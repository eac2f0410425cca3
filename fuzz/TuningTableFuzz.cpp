// One text table of the tuning store (the property named by LURCH_FUZZ_TABLE), set as the
// binder sets it: never a crash, and the store's parse fails exactly when the check that
// guards remote answers refuses the text, so an answer the check takes cannot stop a pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/tuning/TuningFailure.h"
#include "game/tuning/TuningTables.h"
#include "game/tuning/TuningTypes.h"

using namespace lurch::game::tuning;

namespace {

RemoteSettingsValues* store = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lurch::engine::core::Log::SetConsoleEnabled(false);
    RegisterTuningTypes();
    static lurch::engine::core::Runtime runtime;
    store = &runtime.CreateObject("Tuning").AddComponent<RemoteSettingsValues>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TuningFailure::Scope scope;
    if (!lurch::engine::core::Reflect::SetMember(*store, LURCH_FUZZ_TABLE, lurch::engine::core::Value(text)).ok)
        std::abort();
    if (bool(scope.Failure()) != bool(TuningTables::Check(LURCH_FUZZ_TABLE, text))) std::abort();
    return 0;
}
