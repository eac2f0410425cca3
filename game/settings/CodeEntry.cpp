/*
 * Keeps what was typed as bare capitals and digits, and adds the start and the grouping only when
 * the text is read out. Code and Shown both leave out their own start when the typed text already
 * has one.
 */
#include "game/settings/CodeEntry.h"

#include "game/backup/ProgressBackup.h"

namespace lurch::game::settings {

using backup::ProgressBackup;

namespace {
constexpr std::size_t GROUP = 5;

// Two letters are enough, so the start is recognised while it is still being typed.
bool TypedPrefix(const std::string& typed) { return typed.starts_with("LW"); }
} // namespace

void CodeEntry::Type(std::string_view text) {
    for (char c : text) {
        if (typed.size() >= ProgressBackup::MAX_CODE) return;
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) typed += c;
    }
}

void CodeEntry::Erase() {
    if (!typed.empty()) typed.pop_back();
}

std::string CodeEntry::Code() const { return TypedPrefix(typed) ? typed : std::string(ProgressBackup::PREFIX) + typed; }

std::string CodeEntry::Shown() const {
    if (typed.empty()) return {};
    // A typed "LW1" is the start, not a group of the code.
    const std::size_t start = TypedPrefix(typed) ? std::min<std::size_t>(3, typed.size()) : 0;
    // Typed "ABCDEFG" and typed "LW1ABCDEFG" both show as "LW1 ABCDE FG".
    std::string out = start ? typed.substr(0, start) : "LW1";
    for (std::size_t i = start; i < typed.size(); i += GROUP) out += " " + typed.substr(i, GROUP);
    return out;
}

std::string CodeEntry::Spaced(std::string_view code) {
    std::string out(code);
    for (char& c : out)
        if (c == '-') c = ' ';
    return out;
}

} // namespace lurch::game::settings
