/*
 * Turns the tuning store into pairs of name and text and compares two such lists. Take expands the
 * store's value list through a macro, and the Form overload that fits each field's type makes its
 * text. Differences matches entries by name, so the order of the two lists affects only the order
 * of the phrases.
 */
#include "app/recording/TuningSnapshot.h"

#include <algorithm>

#include "game/tuning/RemoteSettingsValues.h"
#include "game/tuning/TuningText.h"

namespace lurch::app::recording {
namespace {

using game::tuning::RemoteSettingsValues;

// Long texts (the tables) are described by their length rather than shown.
constexpr size_t SHOWN_CHARACTERS = 40;

std::optional<std::string> Form(float v) { return game::tuning::FormatInvariantFloat(v); }
std::optional<std::string> Form(int v) { return std::to_string(v); }
std::optional<std::string> Form(bool v) { return std::string(v ? "true" : "false"); }
std::optional<std::string> Form(const game::tuning::Text& v) { return v; }

std::string Shown(const std::optional<std::string>& value) {
    if (!value) return "never set";
    // Only the message is shortened: 40 characters are still quoted, 41 become a length. Two
    // differing texts of 300 characters each are both described as "a text of 300 characters".
    if (value->size() > SHOWN_CHARACTERS) return "a text of " + std::to_string(value->size()) + " characters";
    return "\"" + *value + "\"";
}

// The first entry of that name, or null; the pointer is into `values` and holds only while that
// vector is unchanged.
const TuningValue* Find(const std::vector<TuningValue>& values, const std::string& name) {
    auto it = std::find_if(values.begin(), values.end(), [&](const TuningValue& v) { return v.name == name; });
    return it == values.end() ? nullptr : &*it;
}

} // namespace

std::vector<TuningValue> TuningSnapshot::Take() {
    std::vector<TuningValue> values;
#define LURCH_TUNING_SNAPSHOT(Type, property, FIELD, MIRROR, parse) \
    values.push_back({#property, Form(RemoteSettingsValues::FIELD)});
    LURCH_TUNING_VALUES(LURCH_TUNING_SNAPSHOT)
#undef LURCH_TUNING_SNAPSHOT
    return values;
}

std::vector<std::string> TuningSnapshot::Differences(const std::vector<TuningValue>& recorded,
                                                     const std::vector<TuningValue>& now) {
    std::vector<std::string> out;
    for (const TuningValue& was : recorded) {
        const TuningValue* is = Find(now, was.name);
        if (!is)
            out.push_back(was.name + " was recorded but this program has no such value");
        else if (is->value != was.value)
            out.push_back(was.name + " was " + Shown(was.value) + ", is " + Shown(is->value));
    }
    for (const TuningValue& is : now)
        if (!Find(recorded, is.name)) out.push_back(is.name + " is not in the recording");
    return out;
}

} // namespace lurch::app::recording
