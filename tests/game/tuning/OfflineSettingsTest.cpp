/*
 * Checks the offline settings table from CSV text to typed lookup. ParseCSV turns text into rows,
 * a component holds them as its local array, and publishing puts that array into a static global
 * one that the lookups read. Parsing and publishing are separate steps, so a freshly parsed table
 * has no effect on lookups until it is copied. The content root and the global array are shared by
 * the whole process, so tests that move the root set it back at their end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "tests/game/tuning/TuningFixture.h"
#include "tests/support/TempDir.h"

using namespace lurch::game::tuning;
using lurch::engine::core::LogCapture;
using lurch::engine::core::LogLevel;
using Rows = std::vector<KeyTypeValue>;

namespace {

KeyTypeValue Row(const char* key, const char* type, const char* value) { return {key, type, value}; }
// The blank row has two uses in these checks: it fills the places of lines that were not read, and
// it is what a lookup returns when no row matches.
const KeyTypeValue EMPTY{};

struct CsvCase {
    const char* name;
    std::string text;
    Rows rows;
};

// The result has one slot for each line piece, even where parsing stopped early.
// "a,int,1\n\nb,int,2\n" splits into four pieces, so one row is followed by three blanks, and a
// final line feed accounts for one blank slot by itself. Text rows take what lies between the
// first and the last quote; other types take the third field.
TEST(OfflineCsv, RowRules) {
    const CsvCase cases[] = {
        {"capitals in key, type and value", "MAN_Speed_Walk,FLOAT,1.5\n", {Row("man_speed_walk", "float", "1.5"), EMPTY}},
        {"quoted text keeps commas and semicolons, lower-cased",
         "levels,STRING,\"[1,0,1,1];[2,0,1,2]\"\nname,string,\"Hello, World\"",
         {Row("levels", "string", "[1,0,1,1];[2,0,1,2]"), Row("name", "string", "hello, world")}},
        {"everything between the first and the last quote, outer quotes trimmed",
         "a,string,x\"\"in \"the\" middle\"\"y,z", {Row("a", "string", "in \"the\" middle")}},
        {"one quote gives an empty text", "a,string,\"open", {Row("a", "string", "")}},
        {"key and type are not trimmed", " a , int ,5", {Row(" a ", " int ", "5")}},
        {"a fourth field is ignored", "a,int,5,ignored", {Row("a", "int", "5")}},
        {"CRLF ends a row like LF", "a,bool,true\r\nb,int,5\r\nc,string,\"x\"\r\nd,bool,true\r\n",
         {Row("a", "bool", "true"), Row("b", "int", "5"), Row("c", "string", "x"), Row("d", "bool", "true"), EMPTY}},
        {"a lone carriage return inside a row stays", "a,string,\"x\ry\"", {Row("a", "string", "x\ry")}},
        {"a byte-order mark does not hide the first key", "\xEF\xBB\xBFman_rotation,float,120\nb,int,1",
         {Row("man_rotation", "float", "120"), Row("b", "int", "1")}},
        {"only a leading mark is skipped", "a,string,\"\xEF\xBB\xBF\"", {Row("a", "string", "\xEF\xBB\xBF")}},
        {"an empty row ends the parse", "a,int,1\n\nb,int,2\n", {Row("a", "int", "1"), EMPTY, EMPTY, EMPTY}},
        {"a text row without quotes ends the parse", "a,int,1\nb,string,plain\nc,int,3",
         {Row("a", "int", "1"), EMPTY, EMPTY}},
        {"a row of another type with two fields ends the parse", "a,float\nb,int,3", {EMPTY, EMPTY}},
        {"a quote glued to the type makes it no text type", "a,string\"x\"", {EMPTY}},
        {"empty file", "", {EMPTY}},
    };
    for (const CsvCase& c : cases) {
        // Several cases end the parse early, which is logged as an error; the capture keeps that
        // expected output out of the test log.
        LogCapture quiet;
        EXPECT_EQ(OfflineRemoteSettings::ParseCSV(c.text, "test.csv"), c.rows) << c.name;
    }
}

TEST(OfflineCsv, TheRowThatEndsTheParseIsReportedWithItsLine) {
    LogCapture log;
    (void)OfflineRemoteSettings::ParseCSV("a,int,1\nb,int,2\nc,float\nd,int,4\ne,int,5\n", "settings.csv");
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Messages(LogLevel::Error)[0],
              "settings.csv:3: the row has no value; it and the 2 rows after it are not read");

    log.Clear();
    (void)OfflineRemoteSettings::ParseCSV("a,int,1\nb,int,2\n", "settings.csv");
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty()) << "the final line feed is the normal end";
}

class OfflineTable : public lurch::testing::TuningFixture {
protected:
    OfflineRemoteSettings& MakeOffline(bool publish = true) {
        // The component starts with the next frame, not on being added. A test that passes false
        // can therefore set fields first and run the frame itself.
        auto& offline = runtime.CreateObject("Offline").AddComponent<OfflineRemoteSettings>();
        if (publish) runtime.Frame(0.01);
        return offline;
    }
    // Publishes parsed text directly, with no component, file or frame involved, so the lookup
    // tests depend on the parser and the static readers alone.
    void Publish(const std::string& text) {
        auto table = std::make_shared<Rows>(OfflineRemoteSettings::ParseCSV(text, "test.csv"));
        OfflineRemoteSettings::globalArray = table;
    }
};

// Lower-casing happens while parsing and not during lookup: the row written as SPEED is found as
// "speed", but asking for "SPEED" finds nothing. For repeated keys the first row is used, so flag
// is true and count is 7, and a warning names both lines.
TEST_F(OfflineTable, LookupsAreExactAndTheEarlierOfTwoRowsWins) {
    LogCapture log;
    Publish("SPEED,Float,1.5\nflag,bool,TRUE\nflag,bool,false\ncount,int,7\ncount,int,9\n");
    EXPECT_EQ(OfflineRemoteSettings::FindKeyTypeValue("speed"), Row("speed", "float", "1.5"));
    EXPECT_EQ(OfflineRemoteSettings::FindKeyTypeValue("SPEED"), EMPTY);
    EXPECT_EQ(OfflineRemoteSettings::GetFloat("speed"), 1.5f);
    EXPECT_TRUE(OfflineRemoteSettings::GetBool("flag"));
    EXPECT_EQ(OfflineRemoteSettings::GetInt("count"), 7);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"test.csv:3: key 'flag' repeats line 2; the earlier row is used",
                                        "test.csv:5: key 'count' repeats line 4; the earlier row is used"}));
    // A key without a row.
    EXPECT_EQ(OfflineRemoteSettings::FindKeyTypeValue("missing"), EMPTY);
    EXPECT_FALSE(OfflineRemoteSettings::GetBool("missing"));
    EXPECT_EQ(OfflineRemoteSettings::GetInt("missing"), 0);
    // The float default is 1 where the int default is 0, and a missing string is nullopt. The
    // binder reports the same fallbacks, so these defaults and its warnings have to agree.
    EXPECT_EQ(OfflineRemoteSettings::GetFloat("missing"), 1.0f);
    EXPECT_EQ(OfflineRemoteSettings::GetString("missing"), std::nullopt);
    // Nothing published yet reads the same as no row.
    OfflineRemoteSettings::globalArray.reset();
    EXPECT_EQ(OfflineRemoteSettings::FindKeyTypeValue("speed"), EMPTY);
}

// Only the text "true" counts, in any case since parsing lowers it. Values are not trimmed, so g
// with its leading space is false, while h is true because the carriage return belongs to the line
// end.
TEST_F(OfflineTable, BoolTexts) {
    Publish("a,bool,TRUE\nb,bool,True\nc,bool,true\nd,bool,yes\ne,bool,1\nf,bool,\ng,bool, true\nh,bool,true\r\n");
    for (const char* key : {"a", "b", "c", "h"}) EXPECT_TRUE(OfflineRemoteSettings::GetBool(key)) << key;
    for (const char* key : {"d", "e", "f", "g"}) EXPECT_FALSE(OfflineRemoteSettings::GetBool(key)) << key;
}

TEST_F(OfflineTable, CarriageReturnLineEnds) {
    // A file saved on another system reads the same: "true\r" would otherwise be no true.
    Publish("flag,bool,true\r\ncount,int,12\r\nspeed,float,2.5\r\nlast,bool,true");
    EXPECT_TRUE(OfflineRemoteSettings::GetBool("flag"));
    EXPECT_EQ(OfflineRemoteSettings::GetInt("count"), 12);
    EXPECT_EQ(OfflineRemoteSettings::GetFloat("speed"), 2.5f);
    EXPECT_TRUE(OfflineRemoteSettings::GetBool("last"));
}

TEST_F(OfflineTable, StartPublishesTheArrayItselfAndSetsTheOfflineSwitch) {
    auto& offline = MakeOffline(false);
    // Set before the first frame because Start reads both fields: the switch goes into the static
    // FORCE_OFFLINE, and the ready-made array is published without a file being read.
    offline.forceOffline = true;
    offline.localArray = std::make_shared<Rows>(Rows{Row("a", "int", "1")});
    int raised = 0;
    // The event tells listeners that the table can be read, so the copy has to come first; the
    // check inside the listener fails if that order is reversed.
    offline.afterCopyingLocalArrayToGlobal.AddListener([&] {
        ++raised;
        EXPECT_EQ(OfflineRemoteSettings::globalArray, offline.localArray) << "published before the event";
    });
    runtime.Frame(0.01);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(OfflineRemoteSettings::FORCE_OFFLINE);
    // Compares pointers, not rows: publishing shares the component's array and makes no copy of
    // it.
    EXPECT_EQ(OfflineRemoteSettings::globalArray, offline.localArray);

    // A later parse builds a new array; the published one stays until it is copied again.
    lurch::testing::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is parsed.
    std::ofstream(dir.Path() / "s.csv") << "a,int,2\n";
    lurch::engine::core::ContentRoot::Set(dir.Path());
    offline.input_CSV_file = "s.csv";
    offline.ParseCSVToLocalArray();
    // Still 1 although the file says 2: parsing gave the component a new array and left the
    // published one untouched.
    EXPECT_EQ(OfflineRemoteSettings::GetInt("a"), 1);
    offline.CopyLocalArrayToGlobal();
    EXPECT_EQ(OfflineRemoteSettings::GetInt("a"), 2);
    // Copying by hand raises no event; the single one came from Start.
    EXPECT_EQ(raised, 1);
    // The root is static and the temporary directory is about to be deleted, so later tests would
    // otherwise look for files in a place that is gone.
    lurch::engine::core::ContentRoot::Set(".");
}

TEST_F(OfflineTable, TheFileIsReadWhenTheSceneHoldsNoTableAndParseModePublishesNothing) {
    lurch::testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "content/settings");
    std::ofstream(dir.Path() / "content/settings/s.csv") << "man_speed_walk,float,0.8\n";
    lurch::engine::core::ContentRoot::Set(dir.Path());

    {
        // As a scene load does: the fields are set before the component wakes.
        runtime.BeginBatch();
        auto& offline = runtime.CreateObject("Reader").AddComponent<OfflineRemoteSettings>();
        offline.input_CSV_file = "content/settings/s.csv";
        runtime.EndBatch();
        runtime.Frame(0.01);
        EXPECT_EQ(OfflineRemoteSettings::GetFloat("man_speed_walk"), 0.8f);
    }
    // Clears what the first component published, so that a table found afterwards could only come
    // from the second one.
    OfflineRemoteSettings::globalArray.reset();
    auto& parser = runtime.CreateObject("Parser").AddComponent<OfflineRemoteSettings>();
    parser.input_CSV_file = "content/settings/s.csv";
    // With this set, Start reads the file into the local array and stops there: no publishing and
    // no event, even though the frame runs as usual.
    parser.parse = true;
    int raised = 0;
    parser.afterCopyingLocalArrayToGlobal.AddListener([&] { ++raised; });
    runtime.Frame(0.01);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(OfflineRemoteSettings::globalArray);
    ASSERT_TRUE(parser.localArray);
    EXPECT_EQ(parser.localArray->front(), Row("man_speed_walk", "float", "0.8"));
    lurch::engine::core::ContentRoot::Set(".");
}

TEST_F(OfflineTable, AMissingFileIsAnErrorNamingIt) {
    lurch::testing::TempDir dir;
    lurch::engine::core::ContentRoot::Set(dir.Path());
    LogCapture log;
    auto& offline = runtime.CreateObject("Offline").AddComponent<OfflineRemoteSettings>();
    offline.input_CSV_file = "content/settings/nowhere.csv";
    offline.ParseCSVToLocalArray();
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("content/settings/nowhere.csv"), std::string::npos);
    // After a failed read the local array is an empty table and not null, so code that follows the
    // pointer still has something to read.
    ASSERT_TRUE(offline.localArray);
    EXPECT_TRUE(offline.localArray->empty());

    log.Clear();
    // A path that climbs out of the root gets its own error text, distinct from that of a missing
    // file. The log was cleared first so that the count of one covers this attempt alone.
    offline.input_CSV_file = "../outside.csv";
    offline.ParseCSVToLocalArray();
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("leaves the content root"), std::string::npos);
    lurch::engine::core::ContentRoot::Set(".");
}

} // namespace
