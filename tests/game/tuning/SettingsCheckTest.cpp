/*
 * Runs the settings check on the shipped offline table, on edited copies of it and on remote
 * answers, and tests the exit code, the printed values and the warnings. The fixture's Run calls
 * SettingsCheck::Run with string streams, and Parse turns the output into a Report that tests
 * query by property name. Content root and tuning values are process-wide state, so the fixture
 * sets the root before a test and resets both afterwards. The last test calls
 * SettingsCheck::ParseTable on single tables and needs neither scene nor fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "app/ModuleTypes.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/tuning/SettingsCheck.h"
#include "game/tuning/TuningText.h"
#include "tests/engine/services/LoopbackServer.h"
#include "tests/game/tuning/CommaLocale.h"
#include "tests/game/tuning/TuningFixture.h"
#include "tests/support/TempDir.h"

using namespace lurch::game::tuning;
namespace fs = std::filesystem;

namespace {

// The source directory is a compile-time path, so the tests find the shipped content whatever
// directory they are started from.
const fs::path SOURCE = LURCH_SOURCE_DIR;
const fs::path SHIPPED = SOURCE / "content/settings/offline_settings.csv";
const fs::path ROOT_SCENE = SOURCE / "content/scenes/root.json";

// Reads in binary so that line ends reach the tests as they are on disk. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a check printed, line by line and as name -> value.
struct Report {
    // Stays -1 until Run stores the result of the check.
    int code = -1;
    std::vector<std::string> lines;
    std::map<std::string, std::string> values;
    std::string err;

    // Unlike the map's own operator[], this works on a const report and adds no entry for an
    // unknown name. The fallback is static because a reference to it is returned, and its text
    // shows up in the failure message of a comparison.
    const std::string& operator[](const std::string& name) const {
        static const std::string missing = "(not printed)";
        auto it = values.find(name);
        return it == values.end() ? missing : it->second;
    }
    // The comma-separated fields of PARSED_X[i].
    std::vector<std::string> Entry(const std::string& list, size_t i) const {
        std::vector<std::string> out;
        // With list "PARSED_LEVELS" and i = 0 this looks up "PARSED_LEVELS[0]", and "1,0,1,1"
        // becomes four strings. A name that was not printed gives the one field "(not printed)",
        // on which std::stoi throws, so the test fails instead of reading a wrong number.
        for (std::string_view f : SplitAll((*this)[list + "[" + std::to_string(i) + "]"], ',')) out.emplace_back(f);
        return out;
    }
    // Throws when the count was not printed, since std::stoul finds no digits in the fallback
    // text.
    size_t Count(const std::string& list) const { return std::stoul((*this)[list + ".count"]); }
};

class SettingsCheckRun : public ::testing::Test {
protected:
    SettingsCheckRun() {
        lurch::app::RegisterAllTypes(); // the root scene holds engine components too
        // Holds for the whole process, so the destructor has to set it back to "." for the tests
        // that run after this one.
        lurch::engine::core::ContentRoot::Set(SOURCE);
    }
    ~SettingsCheckRun() override {
        lurch::engine::core::ContentRoot::Set(".");
        lurch::testing::ResetTuningState();
    }

    // Takes the options by value: the scene path is changed in the copy only, and a test can alter
    // one field of its own options and run again.
    Report Run(SettingsCheckOptions options) {
        // The relative default would depend on the working directory. A scene that a test wrote
        // itself has another path and is left alone.
        if (options.sceneFile == "content/scenes/root.json") options.sceneFile = ROOT_SCENE;
        std::ostringstream out, err;
        Report report;
        report.code = SettingsCheck::Run(options, out, err);
        Parse(out.str(), report);
        report.err = err.str();
        return report;
    }
    // Splits at the first '=', so a value may contain further ones. Log lines are kept in lines
    // only: several can share a name such as log.warning, and the map would hold just the last of
    // them.
    static void Parse(const std::string& text, Report& report) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            report.lines.push_back(line);
            size_t eq = line.find('=');
            if (eq != std::string::npos && !line.starts_with("log.")) report.values[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    // Binary mode keeps "\n" and "\r\n" as given on every platform. The temporary stream closes at
    // the end of its statement, so the file is complete when the path is returned. Writing the
    // same name twice in a test replaces the first file.
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path file = dir.Path() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Sets the offline file only. The scene path keeps its default, which Run then points into the
    // source tree.
    SettingsCheckOptions Shipped() {
        SettingsCheckOptions options;
        options.offlineFile = SHIPPED;
        return options;
    }

    lurch::testing::TempDir dir;
};

TEST_F(SettingsCheckRun, TheShippedFilePassesWithEveryValueFromItsOwnRow) {
    Report r = Run(Shipped());
    ASSERT_EQ(r.code, SettingsCheck::PASSED) << r.err;
    EXPECT_EQ(r.err, "");
    // Every property of the store is printed, in declaration order, and none is left unset.
    std::vector<std::string> names;
    // Leaves the plain property lines: parsed lists, log lines and lines without '=' are skipped.
    // What remains is compared as a vector, so the order counts as well as the names.
    for (const std::string& line : r.lines)
        if (line.find('=') != std::string::npos && !line.starts_with("PARSED_") && !line.starts_with("log."))
            names.push_back(line.substr(0, line.find('=')));
    std::vector<std::string> declared;
// LURCH_TUNING_VALUES applies the macro to one property after another, and #property turns the
// identifier into its name. The expected list therefore follows the declarations and needs no
// upkeep here.
#define LURCH_NAME(Type, property, FIELD, MIRROR, parse) declared.push_back(#property);
    LURCH_TUNING_VALUES(LURCH_NAME)
#undef LURCH_NAME
    EXPECT_EQ(names, declared);
    for (const std::string& name : declared) EXPECT_NE(r[name], "(absent)") << name;
    // The count converts to true when the line occurs at least once. Its numbers are literal, so a
    // change in how many values the bindings set has to be made here too.
    EXPECT_TRUE(std::count(r.lines.begin(), r.lines.end(),
                           "log.info=Tuning pass: 52 values set, 0 from the remote service, 52 from the offline table"));

    // One row per binding key with the type of its property: text values would read as absent
    // and numbers as their fallback (1 or 0) otherwise.
    std::map<std::string, std::string> rowTypes;
    // Kept in a named variable because the pieces are handled as string_view and the text has to
    // outlive the loop.
    const std::string csv = ReadAll(SHIPPED);
    for (std::string_view row : SplitAll(csv, '\n')) {
        // A line end after the last row leaves an empty piece behind it.
        if (row.empty()) continue;
        auto fields = SplitAll(row, ',');
        // emplace does not overwrite, so a second row with the same key gives false here instead
        // of silently replacing the first.
        EXPECT_TRUE(rowTypes.emplace(std::string(fields[0]), std::string(fields[1])).second) << "repeated " << fields[0];
    }
    std::map<std::string, std::string> propertyTypes;
// The table writes "string" where the store declares Text; the other types have the same name on
// both sides. A levels row must thus say string and a man_rotation row float.
#define LURCH_TYPE_OF(Type, property, FIELD, MIRROR, parse) \
    propertyTypes[#property] = std::string(#Type) == "Text" ? "string" : #Type;
    LURCH_TUNING_VALUES(LURCH_TYPE_OF)
#undef LURCH_TYPE_OF
    EXPECT_EQ(rowTypes, propertyTypes);
}

TEST_F(SettingsCheckRun, TheShippedLevelsMakeAGame) {
    Report r = Run(Shipped());
    ASSERT_EQ(r.code, SettingsCheck::PASSED) << r.err;
    const size_t levels = r.Count("PARSED_LEVELS");
    // Has to be an ASSERT: the code below reads the first and last entries, which an empty list
    // does not have.
    ASSERT_GE(levels, 24u);
    std::set<int> locations;
    std::vector<int> groups;
    for (size_t i = 0; i < levels; ++i) {
        auto level = r.Entry("PARSED_LEVELS", i);
        EXPECT_EQ(std::stoi(level[0]), int(i) + 1) << "ids run from 1 in list order";
        int bottles = std::stoi(level[1]);
        // Collects the bottle counts without neighbouring repeats: 0,0,3,3 gives the groups 0 and
        // 3. A count that drops again starts a new group and fails the comparison below.
        if (groups.empty() || groups.back() != bottles) {
            if (!groups.empty()) {
                EXPECT_GT(bottles, groups.back()) << "level " << i + 1;
            }
            groups.push_back(bottles);
        }
        locations.insert(std::stoi(level[2]));
        EXPECT_GE(std::stoi(level[3]), 1) << "pictures are 1-based";
    }
    EXPECT_EQ(groups.front(), 0) << "the first group is open from the start";
    EXPECT_GE(groups.size(), 3u);
    EXPECT_GE(locations.size(), 3u);
    // Each group can be opened with the bottles of the levels before it (at most 3 a level).
    int levelsBefore = 0, groupIndex = 0;
    for (size_t i = 0; i < levels; ++i) {
        int bottles = std::stoi(r.Entry("PARSED_LEVELS", i)[1]);
        // Only the first level of a group is checked, as groupIndex then moves on. A group of 6
        // bottles can start at the third level at the earliest, because the two levels before it
        // give at most 3 * 2 = 6.
        if (groupIndex < int(groups.size()) && bottles == groups[size_t(groupIndex)]) {
            EXPECT_LE(bottles, 3 * levelsBefore) << "group of " << bottles << " bottles";
            ++groupIndex;
        }
        ++levelsBefore;
    }

    // Positional lists: one entry for every level, so no level falls back to the last entry.
    EXPECT_EQ(r.Count("PARSED_LEVELS_DIFFICULTY"), levels);
    EXPECT_EQ(r.Count("PARSED_LEVELS3"), levels);
    EXPECT_EQ(r.Count("PARSED_POLICEMANS"), levels);
    // This list is printed as plain text without a parsed counterpart, so its entries are counted
    // by splitting it here.
    EXPECT_EQ(SplitAll(r["barriers_25"], ',').size(), levels);
    for (size_t i = 0; i < levels; ++i) {
        // The four numbers form two ordered pairs, 0 with 1 and 2 with 3. As the third must be
        // above 0, the fourth is too.
        auto d = r.Entry("PARSED_LEVELS_DIFFICULTY", i);
        EXPECT_LE(std::stoi(d[0]), std::stoi(d[1]));
        EXPECT_LE(std::stoi(d[2]), std::stoi(d[3]));
        EXPECT_GT(std::stoi(d[2]), 0);
        auto s = r.Entry("PARSED_LEVELS3", i);
        EXPECT_GT(FloatSafeParse(s[0]), 0.0f);
        EXPECT_GT(FloatSafeParse(s[1]), 0.0f);
        // An entry that is not a number becomes 0 through value_or and fails the same comparison
        // as a real 0.
        EXPECT_GT(ParseInvariantFloat(std::string(SplitAll(r["barriers_25"], ',')[i])).value_or(0), 0.0f) << "car interval";
    }
    EXPECT_EQ(r["PARSED_POLICEMANS[0]"], "0") << "no policeman on the first level";
    EXPECT_GT(FloatSafeParse(r["PARSED_POLICEMANS[" + std::to_string(levels - 1) + "]"]), 0.0f);

    // Count lists, read by level id - 1: every entry a number, the first level gentle.
    int firstTotal = 0, lastTotal = 0;
    for (const char* key : {"barriers_01", "barriers_02", "barriers_03", "barriers_04", "barriers_05", "barriers_06",
                            "barriers_07", "barriers_08", "barriers_09", "barriers_10", "barriers_11", "barriers_16"}) {
        auto counts = SplitAll(r[key], ',');
        ASSERT_EQ(counts.size(), levels) << key;
        for (std::string_view c : counts) EXPECT_TRUE(ParseInvariantInt(c)) << key << ": " << c;
        firstTotal += *ParseInvariantInt(counts.front());
        lastTotal += *ParseInvariantInt(counts.back());
    }
    // The totals add up the first and last entries of the twelve lists. If the first level has 3,
    // the last needs at least 12.
    EXPECT_LE(firstTotal, 3);
    EXPECT_GE(lastTotal, 4 * firstTotal);
}

TEST_F(SettingsCheckRun, TheReportIsTheSameUnderADecimalCommaLocale) {
    // Calls the check directly instead of through the fixture's Run, to compare exit code and both
    // streams as raw text. That is why the scene path is set by hand below.
    auto report = [&](SettingsCheckOptions options) {
        std::ostringstream out, err; // made after the locale change, so they take it
        int code = SettingsCheck::Run(options, out, err);
        return std::to_string(code) + "\n" + out.str() + err.str();
    };
    SettingsCheckOptions options = Shipped();
    options.sceneFile = ROOT_SCENE;
    // Numbers with fractions and an exponent, given in both JSON and list text, so that a decimal
    // comma would show in reading as well as in printing.
    options.remoteJson = Write("answer.json", R"({"man_speed_walk": 1.75, "barriers_14": "0,12.5,1e1"})");
    const std::string classic = report(options);
    lurch::testing::CommaLocale comma;
    EXPECT_EQ(report(options), classic);
    // Equal reports could still be equally wrong, so the numbers are checked too: 1e1 must print
    // as 10. The leading line end ties the match to the start of a line.
    EXPECT_NE(classic.find("\nman_speed_walk=1.75\n"), std::string::npos);
    EXPECT_NE(classic.find("\nPARSED_POLICEMANS[1]=12.5\nPARSED_POLICEMANS[2]=10\n"), std::string::npos);
}

TEST_F(SettingsCheckRun, ABadTableStopsThePassAndNamesTheBindingAndThePiece) {
    std::string csv = ReadAll(SHIPPED);
    const std::string good = "[2,0,1,2]";
    // Without a match find gives npos, and replace would throw on it.
    ASSERT_NE(csv.find(good), std::string::npos);
    csv.replace(csv.find(good), good.size(), "[2,0,1]");
    SettingsCheckOptions options = Shipped();
    options.offlineFile = Write("broken.csv", csv);
    Report r = Run(options);
    EXPECT_EQ(r.code, SettingsCheck::STOPPED);
    EXPECT_NE(r.err.find("binding 20 (key 'levels', member 'levels')"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("entry 2 \"[2,0,1]\" has 3 fields"), std::string::npos) << r.err;
    EXPECT_EQ(r["man_auto_run"], "false");
    EXPECT_EQ(r["customize_price_default"], "500") << "values before the failure stay";
    EXPECT_EQ(r["time_speed_car"], "0") << "values after it are not applied";
    // Entry 1 was stored before entry 2 failed, so one level remains and the completion line is
    // not logged.
    EXPECT_EQ(r["PARSED_LEVELS.count"], "1");
    EXPECT_EQ(std::count(r.lines.begin(), r.lines.end(), "log.debug=LEVELS PARSED"), 0);
}

TEST_F(SettingsCheckRun, RemoteValuesWinUnlessOfflineIsForced) {
    SettingsCheckOptions options = Shipped();
    // Names only two keys. The running speed checked below has to come from the offline table,
    // which shows that the sources are merged key by key.
    options.remoteJson = Write("answer.json", R"({"man_speed_walk": 2.5, "levels": "[1,0,1,1];[2,3,2,1]"})");
    Report r = Run(options);
    ASSERT_EQ(r.code, SettingsCheck::PASSED) << r.err;
    EXPECT_EQ(r["man_speed_walk"], "2.5");
    EXPECT_EQ(r["PARSED_LEVELS.count"], "2");
    EXPECT_EQ(r["man_speed_run"], "1.25");

    // The answer file is still set, so this run shows the flag outranking it: the walking speed is
    // back at the table's 1 and the level count at 30.
    options.forceOffline = true;
    r = Run(options);
    ASSERT_EQ(r.code, SettingsCheck::PASSED) << r.err;
    EXPECT_EQ(r["man_speed_walk"], "1");
    EXPECT_EQ(r["PARSED_LEVELS.count"], "30");
}

TEST_F(SettingsCheckRun, ALoopbackServerOverridesTheOfflineValueAndGarbageDoesNot) {
    lurch::testing::LoopbackServer server([](httplib::Server& s) {
        s.Get("/good", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"man_rotation": 95.5})", "application/json");
        });
        // The text breaks off after the colon, so the request itself succeeds and it is the
        // parsing that fails. The run still passes, with man_rotation taken from the offline table
        // as 120.
        s.Get("/garbage", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"man_rotation\":", "text/plain"); });
        s.Get("/bad-levels", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"man_rotation": 95.5, "levels": "garbage;;;"})", "application/json");
        });
    });
    SettingsCheckOptions options = Shipped();
    options.remoteUrl = server.Url("/good");
    Report r = Run(options);
    ASSERT_EQ(r.code, SettingsCheck::PASSED) << r.err;
    EXPECT_EQ(r["man_rotation"], "95.5");

    options.remoteUrl = server.Url("/garbage");
    r = Run(options);
    ASSERT_EQ(r.code, SettingsCheck::PASSED) << r.err;
    EXPECT_EQ(r["man_rotation"], "120");
    bool logged = false;
    for (const std::string& line : r.lines)
        logged = logged || (line.starts_with("log.error=Remote settings from " + server.Url("/garbage") + " are malformed"));
    EXPECT_TRUE(logged);

    // Well-formed, but a table the pass would stop at: the whole answer is refused, as in the game.
    options.remoteUrl = server.Url("/bad-levels");
    r = Run(options);
    ASSERT_EQ(r.code, SettingsCheck::PASSED) << r.err;
    // 95.5 was accepted from /good above, so 120 here shows that a usable value is dropped along
    // with the bad table beside it.
    EXPECT_EQ(r["man_rotation"], "120");
    EXPECT_EQ(r["PARSED_LEVELS.count"], "30");
    EXPECT_NE(r.err.find("error: Remote settings from " + server.Url("/bad-levels") + " are rejected: key 'levels'"),
              std::string::npos)
        << r.err;
}

TEST_F(SettingsCheckRun, EveryFallbackAndMissingRowIsAWarningNamingTheRow) {
    std::string csv = ReadAll(SHIPPED);
    // A failed ASSERT leaves only this lambda, not the test, but it keeps replace from being
    // called with npos. Only the first match is changed. The line end in most of the patterns ties
    // them to the end of a row.
    auto replace = [&](const std::string& from, const std::string& to) {
        ASSERT_NE(csv.find(from), std::string::npos) << from;
        csv.replace(csv.find(from), from.size(), to);
    };
    replace("man_rotation,float,120\n", "man_rotation,float,abc\n");
    // Smaller than the smallest float above zero, about 1.4e-45, so it rounds to 0. It is still a
    // number and must not cause a warning.
    replace("man_speed_run,float,1.25\n", "man_speed_run,float,1e-50\n");
    // The replacement has two letters O instead of zeros. The expected warning quotes them in
    // lower case.
    replace("customize_price_default,int,500\n", "customize_price_default,int,5OO\n");
    replace("barriers_spawn_05,int,0\n", "");
    replace("man_auto_run,bool,false\n", "man_auto_run,bool,true\n");
    replace("[6,1.5];", "[6,x];");
    // Saved by an editor that writes a byte-order mark and CRLF line ends.
    std::string saved = "\xEF\xBB\xBF";
    for (char c : csv) saved += c == '\n' ? std::string("\r\n") : std::string(1, c);
    SettingsCheckOptions options = Shipped();
    options.offlineFile = Write("edited.csv", saved);
    Report r = Run(options);
    ASSERT_EQ(r.code, SettingsCheck::PASSED) << r.err;
    // The fallbacks the rules give stay...
    EXPECT_EQ(r["man_rotation"], "1");
    EXPECT_EQ(r["man_speed_run"], "0") << "too small to keep is 0, not the fallback";
    EXPECT_EQ(r["customize_price_default"], "0");
    // The removed row also held 0, so the value alone cannot show that the row is gone; the
    // warning does.
    EXPECT_EQ(r["barriers_spawn_05"], "0");
    EXPECT_EQ(r["man_auto_run"], "true") << "CRLF is a line end";
    EXPECT_EQ(r["PARSED_LEVELS3[0]"], "6,1");
    EXPECT_EQ(r["PARSED_LEVELS.count"], "30");
    // ...and each is reported, naming its row.
    const std::string expected =
        "warning: Offline row 'man_rotation': the value \"abc\" is not a number; the float reads as 1\n"
        "warning: The offline table has no row 'barriers_spawn_05' (binding 11); the int reads as 0\n"
        "warning: Offline row 'customize_price_default': the value \"5oo\" is not a 32-bit whole number; the int "
        "reads as 0\n"
        "warning: levels3 entry 1 \"[6,x]\" field 2 \"x\" is not a number; it reads as 1\n";
    // Compares the whole text, so an extra warning about 1e-50, the byte-order mark or the line
    // ends would fail the test as well.
    EXPECT_EQ(r.err, expected);
}

TEST_F(SettingsCheckRun, BadInputIsNamed) {
    SettingsCheckOptions options = Shipped();
    options.offlineFile = dir.Path() / "missing.csv";
    Report r = Run(options);
    EXPECT_EQ(r.code, SettingsCheck::BAD_INPUT);
    EXPECT_NE(r.err.find("missing.csv"), std::string::npos);

    // Starting again from the shipped options clears the previous fault, so the next message can
    // only come from the new one.
    options = Shipped();
    options.remoteJson = Write("answer.json", "[1]");
    r = Run(options);
    EXPECT_EQ(r.code, SettingsCheck::BAD_INPUT);
    EXPECT_NE(r.err.find("answer.json is a JSON array"), std::string::npos) << r.err;

    // A directory opens as a stream that reads nothing; it is no empty settings file.
    options = Shipped();
    options.offlineFile = dir.Path();
    r = Run(options);
    EXPECT_EQ(r.code, SettingsCheck::BAD_INPUT);
    EXPECT_NE(r.err.find("Cannot read the settings file " + dir.Path().string()), std::string::npos) << r.err;

    // An answer the game would refuse.
    options = Shipped();
    options.remoteJson = Write("answer.json", R"({"levels": "garbage;;;"})");
    r = Run(options);
    EXPECT_EQ(r.code, SettingsCheck::BAD_INPUT);
    EXPECT_NE(r.err.find("answer.json is rejected: key 'levels' does not parse: Cannot parse levels: entry 1"),
              std::string::npos)
        << r.err;

    options = Shipped();
    // A valid scene without components, so both counts in the message are 0.
    options.sceneFile = Write("empty.json", R"({"objects": [{"name": "Nothing"}]})");
    r = Run(options);
    EXPECT_EQ(r.code, SettingsCheck::BAD_INPUT);
    EXPECT_NE(r.err.find("0 OfflineRemoteSettings and 0 RemoteSettingsBinder"), std::string::npos) << r.err;
}

TEST_F(SettingsCheckRun, ABinderThatStartsBeforeTheOfflineTableIsAWiringFault) {
    // The binder sits on the first object and the offline table on the second, so the binder
    // starts while no table is published. One binding is enough to show it.
    const std::string scene = R"({"objects": [
      {"name": "Tuning", "components": [
        {"type": "RemoteSettingsValues"},
        {"type": "RemoteSettingsBinder", "fields": {"bindings": [
          {"m_Target": "/Tuning#RemoteSettingsValues", "m_FieldPath": "man_rotation",
           "m_RSKeyName": "man_rotation", "m_Type": "float"}]}}]},
      {"name": "Offline", "components": [{"type": "OfflineRemoteSettings"}]}]})";
    SettingsCheckOptions options = Shipped();
    options.sceneFile = Write("late.json", scene);
    Report r = Run(options);
    EXPECT_EQ(r.code, SettingsCheck::STOPPED);
    EXPECT_NE(r.err.find("before the offline table was published"), std::string::npos) << r.err;
    EXPECT_EQ(r["man_rotation"], "1");
}

TEST(SettingsParseTable, OneTableOnItsOwn) {
    struct Case {
        const char* table;
        const char* text;
        int code;
        std::string out;
    };
    // An unreadable number in levels3 reads as 1 and the table still passes, with a warning. The
    // trailing ';' in levels2 makes an empty second entry, which stops the parse after the first
    // was stored. barriers_25 is not accepted as a table and prints nothing.
    const Case cases[] = {
        {"levels", "[1,0,1,1];[2,3,2,1]", SettingsCheck::PASSED,
         "PARSED_LEVELS.count=2\nPARSED_LEVELS[0]=1,0,1,1\nPARSED_LEVELS[1]=2,3,2,1\nlog.debug=LEVELS PARSED\n"},
        {"levels3", "[4,x]", SettingsCheck::PASSED,
         "PARSED_LEVELS3.count=1\nPARSED_LEVELS3[0]=4,1\n"
         "log.warning=levels3 entry 1 \"[4,x]\" field 2 \"x\" is not a number; it reads as 1\n"},
        {"levels3", "abc,def", SettingsCheck::PASSED,
         "PARSED_LEVELS3.count=1\nPARSED_LEVELS3[0]=1,1\n"
         "log.warning=levels3 entry 1 \"abc,def\" field 1 \"abc\" is not a number; it reads as 1\n"
         "log.warning=levels3 entry 1 \"abc,def\" field 2 \"def\" is not a number; it reads as 1\n"},
        {"barriers", "[7];[7,1,2]", SettingsCheck::PASSED,
         "PARSED_BARRIERS.count=2\nPARSED_BARRIERS[0]=7\nPARSED_BARRIERS[1]=7,1,2\nlog.debug=BARRIERS PARSED\n"},
        {"barriers_14", "0,0,30", SettingsCheck::PASSED,
         "PARSED_POLICEMANS.count=3\nPARSED_POLICEMANS[0]=0\nPARSED_POLICEMANS[1]=0\nPARSED_POLICEMANS[2]=30\n"},
        {"levels2", "[1,2,3,4];", SettingsCheck::STOPPED,
         "PARSED_LEVELS_DIFFICULTY.count=1\nPARSED_LEVELS_DIFFICULTY[0]=1,2,3,4\n"},
        {"barriers_25", "1,2", SettingsCheck::BAD_INPUT, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(SettingsCheck::ParseTable(c.table, c.text, out, err), c.code) << c.table;
        EXPECT_EQ(out.str(), c.out) << c.table;
        // Warnings reach stderr as well, where the designers look for what to fix.
        const bool warned = c.out.find("log.warning=") != std::string::npos;
        // stderr must be empty exactly when the table passed without a warning, so the two stopped
        // or refused cases must write something there.
        EXPECT_EQ(err.str().empty(), c.code == SettingsCheck::PASSED && !warned) << err.str();
    }
}

} // namespace
