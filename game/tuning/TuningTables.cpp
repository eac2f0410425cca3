// Every separator splits (empty pieces count) and nothing is trimmed but the brackets around a
// ";" entry, so a stray space or a trailing ";" stops the parse where it stands.
#include "game/tuning/TuningTables.h"

#include "engine/core/Format.h"
#include "game/tuning/TuningText.h"

namespace lurch::game::tuning {
using engine::core::Format;

namespace {

using Fields = std::vector<std::string_view>;

// The piece as a log line can show it: line breaks and tabs written out.
std::string Quoted(std::string_view piece) {
    // Only these three characters are escaped; quotes and backslashes inside the piece appear as
    // they are.
    std::string out = "\"";
    for (char c : piece) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + "\"";
}

// Strips any run of either bracket from both ends without pairing them: "[[1,2]" becomes "1,2".
// Brackets further inside stay, so "[1],[2]" turns into "1],[2" and its fields no longer read as
// numbers.
std::string_view TrimBrackets(std::string_view piece) {
    while (!piece.empty() && (piece.front() == '[' || piece.front() == ']')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == '[' || piece.back() == ']')) piece.remove_suffix(1);
    return piece;
}

// The count is a minimum and extra fields are ignored. The error is a fragment that ReadTable
// completes, such as "has 1 field; a level needs 4".
bool NeedFields(const Fields& fields, size_t count, const char* what, std::string& error) {
    if (fields.size() >= count) return true;
    error = Format("has {0} field{1}; {2} needs {3}", std::to_string(fields.size()), fields.size() == 1 ? "" : "s", what,
                   std::to_string(count));
    return false;
}

// Does not check index, so the caller must know the field exists. On failure out keeps its value,
// and the message counts fields from 1.
bool ReadInt(const Fields& fields, size_t index, std::int32_t& out, std::string& error) {
    std::optional<std::int32_t> value = ParseInvariantInt(fields[index]);
    if (!value) {
        error = Format("field {0} {1} is not a whole number", std::to_string(index + 1), Quoted(fields[index]));
        return false;
    }
    out = *value;
    return true;
}

// FloatSafeParse, with a line for the fallbacks when the text is no number.
float ReadFloat(std::string_view text, const std::string& where, TuningTables::Fallbacks* fallbacks) {
    // Never fails: text that is no number yields 1. Passing null for fallbacks gives the same
    // result without the line.
    std::optional<float> value = ParseInvariantFloat(text);
    if (!value && fallbacks) fallbacks->push_back(Format("{0} {1} is not a number; it reads as 1", where, Quoted(text)));
    return value.value_or(1.0f);
}

// Splits a ";" table into bracket-trimmed entries and reads each into `list`.
template <class Record, class Read>
std::optional<std::string> ReadTable(const char* name, std::string_view text, std::vector<Record>& list, Read read) {
    // The pieces are views into text, which must stay alive until the table is read.
    const Fields pieces = SplitAll(text, ';');
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Fields fields = SplitAll(TrimBrackets(pieces[i]), ',');
        Record record{};
        std::string error;
        // Uses the piece as written, brackets included, so the message can be found in the source
        // text.
        const std::string where = Format("{0} entry {1} {2}", name, std::to_string(i + 1), Quoted(pieces[i]));
        if (!read(fields, record, error, where))
            return Format("Cannot parse {0}: entry {1} {2} {3}", name, std::to_string(i + 1), Quoted(pieces[i]), error);
        // A record is appended only once it has been read completely. After a failure the list
        // holds the entries before the bad one, and anything the caller had in it stays.
        list.push_back(std::move(record));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> TuningTables::ReadLevels(std::string_view text, std::vector<Level>& out) {
    return ReadTable<Level>("levels", text, out, [](const Fields& f, Level& level, std::string& error, const std::string&) {
        // The field count is tested first and && stops at the first failure, so the reads below
        // never index past the end. Ids are not compared, so duplicates are kept in table order.
        return NeedFields(f, 4, "a level", error) && ReadInt(f, 0, level.Id, error) &&
               ReadInt(f, 1, level.Bottle, error) && ReadInt(f, 2, level.Location, error) &&
               ReadInt(f, 3, level.Sprite, error);
    });
}

std::optional<std::string> TuningTables::ReadLevelDifficulties(std::string_view text, std::vector<LevelDifficulty>& out) {
    return ReadTable<LevelDifficulty>(
        "levels2", text, out, [](const Fields& f, LevelDifficulty& d, std::string& error, const std::string&) {
            // The four numbers are positional: walk minimum, walk maximum, run minimum, run
            // maximum. That a minimum lies below its maximum is not checked.
            return NeedFields(f, 4, "a difficulty", error) && ReadInt(f, 0, d.man_walk_turn_min, error) &&
                   ReadInt(f, 1, d.man_walk_turn_max, error) && ReadInt(f, 2, d.man_run_turn_min, error) &&
                   ReadInt(f, 3, d.man_run_turn_max, error);
        });
}

std::optional<std::string> TuningTables::ReadSwerveRestores(std::string_view text, std::vector<SwerveRestore>& out,
                                                            Fallbacks* fallbacks) {
    return ReadTable<SwerveRestore>(
        "levels3", text, out, [fallbacks](const Fields& f, SwerveRestore& s, std::string& error, const std::string& where) {
            // Too few fields is the only way an entry fails here, because a bad number falls back
            // to 1.
            if (!NeedFields(f, 2, "a swerve restore", error)) return false;
            s.swerveTime = ReadFloat(f[0], where + " field 1", fallbacks);
            // For the entry "2,x" in first place the fallback line is: levels3 entry 1 "2,x" field
            // 2 "x" is not a number; it reads as 1.
            s.restoreTime = ReadFloat(f[1], where + " field 2", fallbacks);
            return true;
        });
}

std::optional<std::string> TuningTables::ReadBarriers(std::string_view text, std::vector<Barrier>& out) {
    return ReadTable<Barrier>("barriers", text, out, [](const Fields& f, Barrier& b, std::string& error, const std::string&) {
        // The first field is the id and each further one a level id: "7,1,2" gives Id 7 with
        // Levels 1 and 2, and "7" alone gives no levels.
        if (!ReadInt(f, 0, b.Id, error)) return false;
        for (size_t k = 1; k < f.size(); ++k) {
            std::int32_t levelId = 0;
            if (!ReadInt(f, k, levelId, error)) return false;
            b.Levels.push_back(levelId);
        }
        return true;
    });
}

void TuningTables::ReadPolicemans(std::string_view text, std::vector<float>& out, Fallbacks* fallbacks) {
    // A flat list with commas only, where brackets are not trimmed. It returns no error because
    // each piece yields a number: "0.5,x,2" gives 0.5, 1 and 2.
    const Fields pieces = SplitAll(text, ',');
    for (size_t i = 0; i < pieces.size(); ++i)
        out.push_back(ReadFloat(pieces[i], Format("barriers_14 entry {0}", std::to_string(i + 1)), fallbacks));
}

// A trial parse into lists that are thrown away, so no tuning value changes. It returns the same
// error the real read would give.
std::optional<std::string> TuningTables::Check(std::string_view property, std::string_view text) {
    if (property == "levels") {
        std::vector<Level> list;
        return ReadLevels(text, list);
    }
    if (property == "levels2") {
        std::vector<LevelDifficulty> list;
        return ReadLevelDifficulties(text, list);
    }
    if (property == "levels3") {
        std::vector<SwerveRestore> list;
        // No fallbacks list is passed, so numbers that would read as 1 go unmentioned.
        return ReadSwerveRestores(text, list);
    }
    if (property == "barriers") {
        std::vector<Barrier> list;
        return ReadBarriers(text, list);
    }
    // Other properties have no table that can fail; barriers_14 ends here too, since its read
    // always succeeds.
    return std::nullopt;
}

} // namespace lurch::game::tuning
