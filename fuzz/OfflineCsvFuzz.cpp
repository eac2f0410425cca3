// The offline settings file: any bytes read as rows without a crash, one entry per line, keys
// and types lower-cased; every number the entries give reads back as itself once written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/tuning/OfflineRemoteSettings.h"
#include "game/tuning/TuningText.h"

using namespace lurch::game::tuning;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool HasCapital(const Text& text) {
    if (!text) return false;
    for (char c : *text)
        if (c >= 'A' && c <= 'Z') return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lurch::engine::core::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<KeyTypeValue> rows = OfflineRemoteSettings::ParseCSV(text, "fuzz.csv");
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Require(rows.size() == SplitAll(text, '\n').size());
    for (const KeyTypeValue& row : rows) {
        Require(!HasCapital(row.key) && !HasCapital(row.type));
        if (std::optional<float> number = ParseInvariantFloat(row.value.value_or("")))
            Require(ParseInvariantFloat(FormatInvariantFloat(*number)) == *number);
        (void)row.GetBool();
        (void)row.GetInt();
    }
    return 0;
}
