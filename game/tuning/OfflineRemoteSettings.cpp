/*
 * Turns a key,type,value text into a table of entries and answers lookups from the table that was
 * published class-wide. Awake makes sure the component has a table, Start shares it through
 * globalArray and then raises the event, and the static getters search only what was shared.
 * FORCE_OFFLINE and globalArray are static, so they belong to no single component and outlive the
 * one that set them.
 */
#include "game/tuning/OfflineRemoteSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/ContentRoot.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace lurch::game::tuning {
using engine::core::Format;
using engine::core::Log;

namespace {

// The text of a content file, or false with the reason logged.
bool ReadContentFile(const std::string& contentPath, std::string& text) {
    if (contentPath.empty()) {
        Log::Error("Offline settings: input_CSV_file is not set");
        return false;
    }
    std::filesystem::path file;
    std::string error;
    if (!engine::core::ContentRoot::Resolve(contentPath, file, error)) {
        Log::Error(Format("Offline settings {0}: {1}", contentPath, error));
        return false;
    }
    // Binary mode hands over the bytes as stored, so line ends look the same on every platform and
    // ParseCSV alone deals with CRLF.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(Format("Offline settings {0}: cannot open {1}", contentPath, file.string()));
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit of content, not the bad bit of in, so it counts as read and
    // gives an empty text.
    if (in.bad()) {
        Log::Error(Format("Offline settings {0}: cannot read {1}", contentPath, file.string()));
        return false;
    }
    text = content.str();
    return true;
}

} // namespace

void OfflineRemoteSettings::Awake() {
    // The scene may carry the table itself; otherwise it comes from the file.
    if (!localArray && !input_CSV_file.empty()) ParseCSVToLocalArray();
    // Start shares this pointer, so an empty table here lets lookups run and miss instead of
    // looking like a table that was never published.
    if (!localArray) localArray = std::make_shared<std::vector<KeyTypeValue>>();
}

void OfflineRemoteSettings::Start() {
    FORCE_OFFLINE = forceOffline;
    // With parse set, globalArray keeps whatever it held and the event is not raised;
    // CopyLocalArrayToGlobal has to be called to publish the rows.
    if (parse) {
        ParseCSVToLocalArray();
        return;
    }
    // Publish before the event, so that its listeners can already look keys up.
    globalArray = localArray;
    afterCopyingLocalArrayToGlobal.Invoke();
}

void OfflineRemoteSettings::ParseCSVToLocalArray() {
    std::string text;
    if (!ReadContentFile(input_CSV_file, text)) {
        // A failed read drops the previous rows too. Since a new array is made either way, a table
        // published earlier stays as it was until the next publish.
        localArray = std::make_shared<std::vector<KeyTypeValue>>();
        return;
    }
    localArray = std::make_shared<std::vector<KeyTypeValue>>(ParseCSV(text, input_CSV_file));
}

void OfflineRemoteSettings::CopyLocalArrayToGlobal() { globalArray = localArray; }

// Scans linearly and returns a copy. Entries without a key are passed over, so rows left empty by
// ParseCSV match nothing. The comparison is case-sensitive while ParseCSV lower-cases keys:
// "Levels" does not find a row read from the file as "levels".
KeyTypeValue OfflineRemoteSettings::FindKeyTypeValue(std::string_view key) {
    if (globalArray)
        for (const KeyTypeValue& entry : *globalArray)
            if (entry.key && *entry.key == key) return entry;
    return KeyTypeValue{};
}

bool OfflineRemoteSettings::GetBool(std::string_view key) { return FindKeyTypeValue(key).GetBool(); }
std::int32_t OfflineRemoteSettings::GetInt(std::string_view key) { return FindKeyTypeValue(key).GetInt(); }
float OfflineRemoteSettings::GetFloat(std::string_view key) { return FindKeyTypeValue(key).GetFloat(); }
Text OfflineRemoteSettings::GetString(std::string_view key) { return FindKeyTypeValue(key).value; }

float OfflineRemoteSettings::FloatSafeParse(const Text& input) { return tuning::FloatSafeParse(input); }
std::int32_t OfflineRemoteSettings::IntSafeParse(const Text& input) { return tuning::IntSafeParse(input); }

std::vector<KeyTypeValue> OfflineRemoteSettings::ParseCSV(std::string_view text, std::string_view label) {
    // Editors that save "UTF-8 with BOM" would otherwise glue it to the first key.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> rows = SplitAll(text, '\n');
    // A file saved with CRLF line ends reads like one with LF: "true\r" would be no true.
    for (std::string_view& row : rows)
        if (row.ends_with('\r')) row.remove_suffix(1);
    // Sized up front so that entry i belongs to line i + 1 and the entries after an early stop
    // exist but stay empty.
    std::vector<KeyTypeValue> entries(rows.size());
    std::unordered_map<std::string, size_t> firstLine; // key -> the first row that has it
    firstLine.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string_view row = rows[i];
        const std::vector<std::string_view> fields = SplitAll(row, ',');
        const std::string where = Format("{0}:{1}", label, std::to_string(i + 1));
        std::string_view reason;
        // An empty line in the middle of the file also lands here and ends the parse; only an
        // empty last piece is accepted silently.
        if (fields.size() < 2) {
            // The piece after the final line feed is the normal end of the file.
            if (i + 1 == rows.size() && row.empty()) break;
            reason = "has no type (a row is key,type,value)";
        }
        std::string type = reason.empty() ? AsciiLower(fields[1]) : std::string();
        std::string_view value;
        if (reason.empty()) {
            if (type == STRING_TYPE) {
                // A string value may hold commas, so it is cut from the whole row by its outer
                // quotes and not taken from fields. In levels,string,"1,2" the quotes are at 14
                // and 18; the four characters from 14 are "1,2 with its opening quote, and
                // stripping that leaves 1,2. With a single quote first equals last and the value
                // is empty, not absent.
                size_t first = row.find('"');
                size_t last = row.rfind('"');
                if (first == std::string_view::npos)
                    reason = "is a string without a double-quoted value";
                else {
                    value = row.substr(first, last - first);
                    while (!value.empty() && value.front() == '"') value.remove_prefix(1);
                    while (!value.empty() && value.back() == '"') value.remove_suffix(1);
                }
            } else if (fields.size() < 3) {
                reason = "has no value";
            } else {
                // Text after a third comma is ignored: k,int,5,note gives 5.
                value = fields[2];
            }
        }
        if (!reason.empty()) {
            // The empty piece after a final line feed is no row. With 10 rows and a closing line
            // feed there are 11 pieces; a fault at i = 3 reports 10 - 3 - 1 = 6 rows after it.
            const size_t dataRows = rows.size() - (rows.back().empty() ? 1 : 0);
            const size_t after = dataRows > i + 1 ? dataRows - i - 1 : 0;
            Log::Error(after == 0 ? Format("{0}: the row {1}; it is not read", where, reason)
                                  : Format("{0}: the row {1}; it and the {2} rows after it are not read", where,
                                           reason, std::to_string(after)));
            break;
        }
        KeyTypeValue& entry = entries[i];
        entry.key = AsciiLower(fields[0]);
        entry.type = std::move(type);
        entry.value = AsciiLower(value);
        // try_emplace keeps the first index for a repeated key, which agrees with FindKeyTypeValue
        // returning the first match. The later row is still stored in its own entry.
        auto [first, isNew] = firstLine.try_emplace(*entry.key, i);
        if (!isNew)
            Log::Warning(Format("{0}: key '{1}' repeats line {2}; the earlier row is used", where, *entry.key,
                                std::to_string(first->second + 1)));
    }
    return entries;
}

void OfflineRemoteSettings::Describe(engine::core::TypeBuilder<OfflineRemoteSettings>& type) {
    using Self = OfflineRemoteSettings;
    type.Field("forceOffline", &Self::forceOffline)
        .Field("input_CSV_file", &Self::input_CSV_file)
        .Property(
            "localArray",
            [](const Self& self) { return self.localArray ? *self.localArray : std::vector<KeyTypeValue>{}; },
            [](Self& self, std::vector<KeyTypeValue> rows) {
                // A new array leaves a published one untouched. Even with no rows it makes
                // localArray non-null, so Awake then does not read the file.
                self.localArray = std::make_shared<std::vector<KeyTypeValue>>(std::move(rows));
            })
        .Field("parse", &Self::parse)
        .Field("afterCopyingLocalArrayToGlobal", &Self::afterCopyingLocalArrayToGlobal);
    type.Method("ParseCSVToLocalArray", &Self::ParseCSVToLocalArray);
    type.Method("CopyLocalArrayToGlobal", &Self::CopyLocalArrayToGlobal);
}

} // namespace lurch::game::tuning
