/*
 * Turns a player's progress into a short text code and back. Collect picks the progress keys out
 * of the store, and Write puts them through Payload, Base32 and Checksum. Read undoes these steps
 * and returns either a full list of checked entries or an error with none. Apply then replaces the
 * stored progress; it checks nothing itself, so a code from outside has to go through Read first.
 * Entries must be in ascending key order when written, because Read refuses any other order.
 */
#include "game/backup/ProgressBackup.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "engine/storage/KeyValueStore.h"

namespace lurch::game::backup {

using engine::storage::StoredValue;
using engine::storage::ValueKind;

namespace {

// Crockford's base-32 alphabet: no I, L, O or U, so nothing reads as another letter or a digit.
constexpr std::string_view ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t GROUP = 5;

const char* const FLAG_KEYS[] = {"tapToRunTutorialViewIsShowed", "slowDownTutorialViewIsShowed"};
const char* const SKIN_KEYS[] = {"currentSkin", "unlockedSkins"};

// Bottles::LevelRecordKey(id) is this prefix and the id in decimal.
constexpr std::string_view RECORD_PREFIX = "level_record_";

bool IsRecordKey(std::string_view key) {
    const std::string_view prefix = RECORD_PREFIX;
    // An id has one to nine digits, so it fits a 32-bit int.
    if (!key.starts_with(prefix) || key.size() == prefix.size() || key.size() > prefix.size() + 9) return false;
    return std::all_of(key.begin() + std::ptrdiff_t(prefix.size()), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// FNV-1a over the version and the payload: a mistyped or edited letter changes it.
std::uint32_t Checksum(std::string_view payload) {
    std::uint32_t h = 2166136261u;
    // Both Write and Read pass the base-32 letters without dashes, so grouping never affects the
    // sum.
    for (char c : std::string(ProgressBackup::PREFIX) + std::string(payload)) {
        h ^= std::uint8_t(c);
        h *= 16777619u;
    }
    return h;
}

std::string Base32(std::string_view bytes) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        // At most 4 bits wait from the byte before, so no more than 12 count; older ones run off
        // the top of the buffer unused.
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 5) {
            out += ALPHABET[(buffer >> (bits - 5)) & 31];
            bits -= 5;
        }
    }
    // The rest is padded with zeros on the right: the byte 0x63 gives 01100 (C), then 011 becomes
    // 01100 (C again), so "CC".
    if (bits > 0) out += ALPHABET[(buffer << (5 - bits)) & 31];
    return out;
}

bool FromBase32(std::string_view text, std::string& bytes) {
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t v = ALPHABET.find(c);
        if (v == std::string_view::npos) return false;
        buffer = (buffer << 5) | std::uint32_t(v);
        bits += 5;
        if (bits >= 8) {
            bytes += char((buffer >> (bits - 8)) & 0xFF);
            bits -= 8;
        }
    }
    // Fewer than 8 bits may be left over, such as 2 of the 10 in "CC"; they are dropped as
    // padding.
    return true;
}

// Eight digits even for a small value, since Read cuts the sum off by length, and capitals, since
// Read raises the letters it gets.
std::string Hex(std::uint32_t v) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

// Each entry is a short tag and its value on a line of its own, so the code stays short:
// c coins, r<id> a level's record, t and d the two tutorial flags, k the current skin, u the
// unlocked skins. Values may hold any byte but a newline.
struct Tag {
    const char* tag;
    const char* key;
    // True when the value is text, taken as it stands; false when it must parse as a whole number.
    bool text;
};
const Tag TAGS[] = {{"c", "coins", false},
                    {"t", "tapToRunTutorialViewIsShowed", false},
                    {"d", "slowDownTutorialViewIsShowed", false},
                    {"k", "currentSkin", true},
                    {"u", "unlockedSkins", true}};

std::string TagOf(const std::string& key) {
    if (key.starts_with(RECORD_PREFIX)) return "r" + key.substr(RECORD_PREFIX.size());
    for (const Tag& t : TAGS)
        if (key == t.key) return t.tag;
    return {};
}

// The key and its kind for a tag; an empty key for a tag no code has.
std::pair<std::string, bool> KeyOf(std::string_view tag) {
    // A bare "r" matches nothing. The id is not looked at until CheckEntry, which refuses one that
    // is not a number.
    if (tag.size() > 1 && tag[0] == 'r') return {std::string(RECORD_PREFIX) + std::string(tag.substr(1)), false};
    for (const Tag& t : TAGS)
        if (tag == t.tag) return {t.key, t.text};
    return {};
}

// 120 coins and two bottles on level 3 become "c 120" and "r3 2", each ended by a newline. A key
// without a tag is left out.
std::string Payload(const std::vector<ProgressEntry>& entries) {
    std::string out;
    for (const ProgressEntry& e : entries) {
        const std::string tag = TagOf(e.key);
        if (tag.empty()) continue;
        out += tag + ' ';
        out += e.value.kind == ValueKind::Int ? std::to_string(e.value.integer) : e.value.text;
        out += '\n';
    }
    return out;
}

// Returns the reason an entry is refused, or an empty string if it may stay. Read calls this for
// each entry it decodes; Write does not.
std::string CheckEntry(const ProgressEntry& e) {
    const bool isInt = e.value.kind == ValueKind::Int;
    if (e.key == "coins") {
        if (!isInt || e.value.integer < 0 || e.value.integer > ProgressBackup::MAX_COINS)
            return "coins must be a whole number from 0 to " + std::to_string(ProgressBackup::MAX_COINS);
    } else if (IsRecordKey(e.key)) {
        if (!isInt || e.value.integer < 0 || e.value.integer > 3) return e.key + " must be 0 to 3 bottles";
    } else if (std::find(std::begin(FLAG_KEYS), std::end(FLAG_KEYS), e.key) != std::end(FLAG_KEYS)) {
        if (!isInt || e.value.integer != 1) return e.key + " must be 1";
    } else if (std::find(std::begin(SKIN_KEYS), std::end(SKIN_KEYS), e.key) != std::end(SKIN_KEYS)) {
        if (isInt || e.value.text.size() > ProgressBackup::MAX_TEXT) return e.key + " must be a short text";
    } else {
        return "\"" + e.key + "\" is not part of a player's progress";
    }
    return {};
}

} // namespace

bool ProgressBackup::IsProgressKey(std::string_view key) {
    if (key == "coins" || IsRecordKey(key)) return true;
    for (const char* k : FLAG_KEYS)
        if (key == k) return true;
    for (const char* k : SKIN_KEYS)
        if (key == k) return true;
    return false;
}

std::vector<ProgressEntry> ProgressBackup::Collect(const engine::storage::KeyValueStore& store) {
    std::vector<ProgressEntry> out;
    for (const auto& [key, value] : store.Values())
        if (IsProgressKey(key)) out.push_back({key, value});
    return out;
}

std::string ProgressBackup::Write(const std::vector<ProgressEntry>& entries) {
    const std::string body = Base32(Payload(entries));
    std::string grouped;
    // A body of 12 letters becomes groups of 5, 5 and 2; the sum follows after one more dash.
    for (std::size_t i = 0; i < body.size(); i += GROUP) {
        if (i > 0) grouped += '-';
        grouped += body.substr(i, GROUP);
    }
    return std::string(PREFIX) + grouped + (grouped.empty() ? "" : "-") + Hex(Checksum(body));
}

ReadBackup ProgressBackup::Read(std::string_view code) {
    ReadBackup result;
    // A refused code carries no entries, however far the reading got.
    auto refuse = [&result](std::string why) {
        result.entries.clear();
        result.error = std::move(why);
        return result;
    };
    if (code.size() > MAX_CODE) {
        return refuse("the code is too long to be a backup code");
    }
    std::string clean;
    for (char c : code) {
        // Dashes, blanks and case carry nothing, so a code may be regrouped, wrapped or typed in
        // small letters.
        if (c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r') continue;
        clean += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    const std::string prefix = "LW1";
    if (!clean.starts_with(prefix)) {
        return refuse(clean.starts_with("LW") ? "the code is from another version of the game"
                                               : "this is not a backup code (they start with LW1-)");
    }
    clean.erase(0, prefix.size());
    // Exactly 8 letters left means an empty body, which is accepted if the sum matches: the code
    // of a player with no progress yet.
    if (clean.size() < 8) {
        return refuse("the code is cut short");
    }
    const std::string body = clean.substr(0, clean.size() - 8);
    const std::string sum = clean.substr(clean.size() - 8);
    std::string bytes;
    if (!FromBase32(body, bytes)) {
        return refuse("the code holds a letter that no code has (I, L, O, U or a sign)");
    }
    if (sum != Hex(Checksum(body))) {
        return refuse("the checksum does not match: a letter was mistyped, left out or changed");
    }
    std::size_t at = 0;
    std::string lastKey;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) {
            return refuse("the code's last entry is incomplete");
        }
        const std::string_view line(bytes.data() + at, end - at);
        at = end + 1;
        // Only the first space separates, so a text value may hold more of them; a line without
        // one gets an empty key and is refused.
        const std::size_t space = line.find(' ');
        const auto [key, isText] = space == std::string_view::npos ? std::pair<std::string, bool>{} : KeyOf(line.substr(0, space));
        if (key.empty()) {
            return refuse("an entry of the code cannot be read");
        }
        ProgressEntry e;
        e.key = key;
        const std::string_view value = line.substr(space + 1);
        if (!isText) {
            std::int64_t n = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole value has to be used up: "12x", an empty value and a number beyond 64 bits
            // all fail. "-5" passes here and is left to CheckEntry.
            if (ec != std::errc() || ptr != value.data() + value.size()) {
                return refuse(e.key + ": \"" + std::string(value) + "\" is not a whole number");
            }
            e.value = StoredValue{ValueKind::Int, n, {}};
        } else {
            e.value = StoredValue{ValueKind::String, 0, std::string(value)};
        }
        if (std::string problem = CheckEntry(e); !problem.empty()) {
            return refuse(problem);
        }
        // Keys are compared as text, so level_record_10 comes before level_record_2. Equal keys
        // fail as well, so no key is set twice.
        if (!result.entries.empty() && e.key <= lastKey) {
            return refuse(e.key + " is listed twice or out of order");
        }
        lastKey = e.key;
        result.entries.push_back(std::move(e));
    }
    return result;
}

void ProgressBackup::Apply(engine::storage::KeyValueStore& store, const std::vector<ProgressEntry>& entries) {
    // The keys are gathered first so that nothing is deleted while Values() is being walked. Every
    // old progress key goes, even one the entries lack, so this is a replacement and not a merge;
    // other keys in the store stay.
    std::vector<std::string> stale;
    for (const auto& [key, value] : store.Values())
        if (IsProgressKey(key)) stale.push_back(key);
    for (const std::string& key : stale) store.DeleteKey(key);
    for (const ProgressEntry& e : entries) {
        if (e.value.kind == ValueKind::Int) store.SetInt(e.key, e.value.integer);
        else store.SetString(e.key, e.value.text);
    }
}

// Records of 3 and 2 with 120 coins read "120 coins, 5 bottles over 2 levels". A record of 0 still
// counts as a level, and missing coins read as 0.
std::string ProgressBackup::Summary(const std::vector<ProgressEntry>& entries) {
    std::int64_t coins = 0, records = 0, bottles = 0;
    for (const ProgressEntry& e : entries) {
        if (e.key == "coins") coins = e.value.integer;
        else if (IsRecordKey(e.key)) {
            ++records;
            bottles += e.value.integer;
        }
    }
    return std::to_string(coins) + " coins, " + std::to_string(bottles) + " bottles over " + std::to_string(records) +
           (records == 1 ? " level" : " levels");
}

} // namespace lurch::game::backup
