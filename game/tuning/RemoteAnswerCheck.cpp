/*
 * Walks the tuning value list and tests each listed key that the answer contains, returning the
 * first problem found or nothing. The list's type column picks a CheckOne specialization, which
 * asks the RemoteSettings readers whether the value has that kind; texts go on to
 * TuningTables::Check as well. Wrong words the mismatches for the log.
 */
#include "game/tuning/RemoteAnswerCheck.h"

#include "game/tuning/RemoteSettingsValueList.h"
#include "game/tuning/TuningTables.h"
#include "game/tuning/TuningText.h"

namespace lurch::game::tuning {
using engine::core::Value;
using engine::services::RemoteSettings;
using engine::services::RemoteValues;
using engine::services::RemoteValuesProblem;

namespace {

// One function per kind of tuning value, chosen by the value list's type column.
using Problem = std::optional<RemoteValuesProblem>;

Problem Wrong(const char* key, const Value& value, const char* wanted) {
    // A log line shows the start of a long value; that is enough to recognise it.
    constexpr size_t SHOWN = 60;
    std::string shown = value.Describe();
    // A description of 75 characters is shown as its first 60 followed by three dots; one of
    // exactly 60 stays whole.
    if (shown.size() > SHOWN) shown = shown.substr(0, SHOWN) + "...";
    return RemoteValuesProblem{key, "holds " + shown + ", not " + wanted};
}

// Left without a general body, so a new type in the value list does not build until it gets its
// own specialization.
template <class Type> Problem CheckOne(const char* key, const Value& value);

template <> Problem CheckOne<float>(const char* key, const Value& value) {
    return RemoteSettings::ReadFloat(value) ? std::nullopt : Wrong(key, value, "a number");
}
template <> Problem CheckOne<int>(const char* key, const Value& value) {
    return RemoteSettings::ReadInt(value) ? std::nullopt : Wrong(key, value, "a 32-bit whole number");
}
template <> Problem CheckOne<bool>(const char* key, const Value& value) {
    return RemoteSettings::ReadBool(value) ? std::nullopt : Wrong(key, value, "true or false");
}
template <> Problem CheckOne<Text>(const char* key, const Value& value) {
    std::optional<std::string> text = RemoteSettings::ReadString(value);
    if (!text) return Wrong(key, value, "a text");
    // Check gets the key along with the text, and an empty optional from it means there is no
    // failure.
    if (std::optional<std::string> failure = TuningTables::Check(key, *text))
        return RemoteValuesProblem{key, "does not parse: " + *failure};
    return std::nullopt;
}

} // namespace

std::optional<RemoteValuesProblem> RemoteAnswerCheck::Check(const RemoteValues& values) {
// The property name is turned into the key string, so renaming a property in the list also changes
// the remote key looked for. A key missing from the answer passes.
#define LURCH_TUNING_CHECK(Type, property, FIELD, MIRROR, parse)                        \
    if (auto it = values.find(#property); it != values.end())                            \
        if (Problem problem = CheckOne<Type>(#property, it->second)) return problem;
    LURCH_TUNING_VALUES(LURCH_TUNING_CHECK)
#undef LURCH_TUNING_CHECK
    return std::nullopt;
}

} // namespace lurch::game::tuning
