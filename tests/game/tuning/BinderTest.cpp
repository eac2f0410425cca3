/*
 * Drives a settings binder through passes and checks what lands in the static values, the pass
 * result, the log and the events. A test publishes an offline table, may give the service remote
 * values, lists its bindings and then calls RunPass, or lets a frame or a service notification
 * start the pass. A binding prefers the remote value, then the offline row, then a fallback fixed
 * by its type. The table, the offline switch and the bound values are static, so they carry over
 * from one pass to the next within a test, and several tests rely on that. Bindings run in list
 * order, which decides what is already written when a pass stops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/services/RemoteSettings.h"
#include "game/entities/Entities.h"
#include "game/entities/components/Tags.h"
#include "game/tuning/RemoteSettingsBinder.h"
#include "tests/game/tuning/TuningFixture.h"

using namespace lurch::game::tuning;
using lurch::engine::core::LogCapture;
using lurch::engine::core::LogLevel;
using lurch::engine::core::Value;
using lurch::engine::services::RemoteSettings;
using lurch::engine::services::RemoteValues;

namespace {

// The binder component exists from construction, but it does not start until a frame runs. Tests
// that call RunPass directly therefore control exactly when a pass happens, and the counter sees
// no extra one.
class Binder : public lurch::testing::TuningFixture {
protected:
    Binder() {
        binder.onComplete.AddListener([this] { ++completed; });
    }

    // The member defaults to the key because the store exposes its bindable members under the same
    // lower-case names as the keys. An empty member cannot be expressed this way, as it turns into
    // the key; a test that needs one pushes the binding itself.
    void Bind(const std::string& key, const std::string& type, std::string member = "") {
        binder.bindings.push_back({&store, member.empty() ? key : member, key, type});
    }
    // Swaps in a whole new table instead of adding rows, and bypasses the component that normally
    // publishes it. Rows from an earlier call are gone, and no frame is needed before a pass can
    // read the new ones.
    void Offline(const std::string& csv) {
        OfflineRemoteSettings::globalArray = std::make_shared<std::vector<KeyTypeValue>>(OfflineRemoteSettings::ParseCSV(csv, "test.csv"));
    }

    RemoteSettings service;
    RemoteSettingsBinder& binder = runtime.CreateObject("Binder").AddComponent<RemoteSettingsBinder>();
    // Counts passes that ran to their end. A stopped pass leaves it unchanged, which is how the
    // tests tell the two apart from the outside.
    int completed = 0;
};

// Four keys have different values on both sides, so each result shows which source was read:
// man_speed_walk is 1.25 remotely and 0.8 offline. The fifth, man_speed_run, exists offline only
// and must still arrive as 1.6 in a pass that otherwise uses the service.
TEST_F(Binder, RemoteWinsUnlessOfflineIsForced) {
    Offline("man_speed_walk,float,0.8\nman_auto_run,bool,false\ncustomize_price_default,int,300\n"
            "barriers_01,string,\"1,2,3\"\nman_speed_run,float,1.6\n");
    service.Replace({{"man_speed_walk", Value(1.25)}, {"man_auto_run", Value(true)},
                     {"customize_price_default", Value(450)}, {"barriers_01", Value("4,5")}},
                    "test");
    Bind("man_speed_walk", "float");
    Bind("man_auto_run", "bool");
    Bind("customize_price_default", "int");
    Bind("barriers_01", "string");
    Bind("man_speed_run", "float"); // the service lacks it: the offline row

    EXPECT_TRUE(binder.RunPass().complete);
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_WALK, 1.25f);
    EXPECT_TRUE(RemoteSettingsValues::MAN_AUTO_RUN);
    EXPECT_EQ(RemoteSettingsValues::CUSTOMIZE_PRICE_DEFAULT, 450);
    EXPECT_EQ(RemoteSettingsValues::BARRIERS_01, "4,5");
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_RUN, 1.6f);
    // The store's instance member must show the same value as the static it stands for, since the
    // binder writes through the store object and the other checks read the static.
    EXPECT_EQ(store._MAN_SPEED_WALK, 1.25f);

    // The service still holds its values here. Only the switch changes, so the move from 1.25 to
    // 0.8 shows that a forced pass ignores remote values instead of merely lacking them.
    OfflineRemoteSettings::FORCE_OFFLINE = true;
    EXPECT_TRUE(binder.RunPass().complete);
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_WALK, 0.8f);
    EXPECT_FALSE(RemoteSettingsValues::MAN_AUTO_RUN);
    EXPECT_EQ(RemoteSettingsValues::CUSTOMIZE_PRICE_DEFAULT, 300);
    EXPECT_EQ(RemoteSettingsValues::BARRIERS_01, "1,2,3");
    EXPECT_EQ(completed, 2);
}

TEST_F(Binder, WithoutRowOrKeyEachTypeFallsBackToItsEmptyValue) {
    Offline("");
    // Values left over from an earlier pass must be overwritten, not kept.
    RemoteSettingsValues::MAN_ROTATION = 5;
    // The leftovers differ from the expected fallbacks: 5 against 0 here, true against false and
    // "5" against no text below. A pass that skipped a binding without a row would leave them and
    // fail.
    RemoteSettingsValues::BARRIERS_SPAWN_01 = 5;
    RemoteSettingsValues::MAN_AUTO_RUN = true;
    RemoteSettingsValues::BARRIERS_02 = "5";
    Bind("man_rotation", "float");
    Bind("barriers_spawn_01", "int");
    Bind("man_auto_run", "bool");
    Bind("barriers_02", "string");
    LogCapture log;
    EXPECT_TRUE(binder.RunPass().complete);
    // The float fallback is 1 while the int one is 0, and a missing string is nullopt, which is
    // distinct from an empty text. Table parsing depends on that last difference to report an
    // absent text.
    EXPECT_EQ(RemoteSettingsValues::MAN_ROTATION, 1.0f);
    EXPECT_EQ(RemoteSettingsValues::BARRIERS_SPAWN_01, 0);
    EXPECT_FALSE(RemoteSettingsValues::MAN_AUTO_RUN);
    EXPECT_EQ(RemoteSettingsValues::BARRIERS_02, std::nullopt);
    // A deleted row is no silent default.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"The offline table has no row 'man_rotation' (binding 0); the float reads as 1",
                                        "The offline table has no row 'barriers_spawn_01' (binding 1); the int reads as 0",
                                        "The offline table has no row 'man_auto_run' (binding 2); the bool reads as false",
                                        "The offline table has no row 'barriers_02' (binding 3); the string reads as absent"}));
}

// An unreadable value does not stop the pass: it still completes, the member gets the type's
// fallback and one warning names the row. Overflow counts as unreadable, since 1e39 is beyond the
// float range of about 3.4e38, but underflow does not: 1e-50 becomes 0 silently.
TEST_F(Binder, UnreadableOfflineValuesKeepTheirFallbackAndSaySo) {
    struct Case {
        const char* row;
        const char* type;
        float floatValue; // for float rows
        const char* warning; // empty: none
    };
    const Case cases[] = {
        {"abc", "float", 1.0f, "is not a number; the float reads as 1"},
        {"nan", "float", 1.0f, "is not a number; the float reads as 1"},
        {"1e39", "float", 1.0f, "is not a number; the float reads as 1"},
        {"0x10", "float", 1.0f, "is not a number; the float reads as 1"},
        {"\"1,5\"", "float", 1.0f, "is not a number; the float reads as 1"},
        {"1e-50", "float", 0.0f, ""},
        {"2.5", "float", 2.5f, ""},
        {"7.5", "int", 0, "is not a 32-bit whole number; the int reads as 0"},
        {"yes", "bool", 0, "is neither true nor false; the bool reads as false"},
        {"false", "bool", 0, ""},
    };
    for (const Case& c : cases) {
        // Picks a key whose member has the type under test, so a failure comes from the row's text
        // and not from a mismatch between binding and member.
        const std::string key = std::string(c.type) == "float" ? "man_rotation"
                                : std::string(c.type) == "int" ? "customize_price_default"
                                                               : "man_auto_run";
        Offline(key + "," + c.type + "," + c.row + "\n");
        // The binder outlives the loop turn. Without clearing, the bindings of earlier cases would
        // run again and add their own warnings to the count of one checked below.
        binder.bindings.clear();
        Bind(key, c.type);
        LogCapture log;
        EXPECT_TRUE(binder.RunPass().complete) << c.row;
        if (std::string(c.type) == "float") {
            EXPECT_EQ(RemoteSettingsValues::MAN_ROTATION, c.floatValue) << c.row;
        }
        const auto warnings = log.Messages(LogLevel::Warning);
        if (!*c.warning) {
            EXPECT_TRUE(warnings.empty()) << c.row;
            // Cases that expect silence end here, because the checks below index the first
            // warning.
            continue;
        }
        // An assertion that ends the test is needed here, because warnings[0] on an empty list
        // would be out of range.
        ASSERT_EQ(warnings.size(), 1u) << c.row;
        EXPECT_TRUE(warnings[0].starts_with("Offline row '" + key + "': the value ")) << warnings[0];
        EXPECT_TRUE(warnings[0].ends_with(c.warning)) << warnings[0];
    }
}

TEST_F(Binder, TheOfflineValueIsTheDefaultOfTheRemoteRead) {
    // A remote value of the wrong kind is not a value: the read falls back to the offline row.
    Offline("man_rotation,float,90\nBARRIERS_SPAWN_02,INT,4\n");
    // Both remote values are present but unusable: a text for a float, and 2.5 for an int, which
    // is not truncated to 2. Each costs one warning and falls back to its row, giving 90 and 4.
    service.Replace({{"man_rotation", Value("fast")}, {"barriers_spawn_02", Value(2.5)}}, "test");
    Bind("man_rotation", "float");
    Bind("barriers_spawn_02", "int");
    LogCapture log;
    EXPECT_TRUE(binder.RunPass().complete);
    EXPECT_EQ(RemoteSettingsValues::MAN_ROTATION, 90.0f);
    EXPECT_EQ(RemoteSettingsValues::BARRIERS_SPAWN_02, 4); // row keys are lower-cased
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u);
}

TEST_F(Binder, ABadTableStopsThePassAndKeepsWhatWasWritten) {
    // The second level lacks its last field and its closing bracket, so the table fails at entry 2
    // while entry 1 is good. It is bound between two plain floats to show what happens before and
    // after the stop.
    Offline("man_speed_walk,float,0.8\nlevels,string,\"[1,0,1,1];[2,0,1\"\nman_speed_run,float,1.6\n");
    RemoteSettingsValues::MAN_SPEED_RUN = 7;
    Bind("man_speed_walk", "float");
    Bind("levels", "string");
    Bind("man_speed_run", "float");
    int parsedEvents = 0;
    store.onLevelsParsed.AddListener([&] { ++parsedEvents; });
    LogCapture log;

    TuningPassResult pass = binder.RunPass();
    EXPECT_FALSE(pass.complete);
    // Positions count from 0, so 1 is the second binding, levels.
    EXPECT_EQ(pass.stoppedAt, 1);
    EXPECT_EQ(pass.stoppedKey, "levels");
    EXPECT_EQ(pass.error, "Cannot parse levels: entry 2 \"[2,0,1\" has 3 fields; a level needs 4");
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Tuning pass stopped at binding 1 (key 'levels', member 'levels'): " + pass.error +
                                       "; the bindings after it are not applied"});
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_WALK, 0.8f);
    // The raw text is stored before it is parsed and is not rolled back. The parsed list likewise
    // keeps the entry read before the error, so after a stop the two can disagree: two entries in
    // the text, one in the list.
    EXPECT_EQ(RemoteSettingsValues::LEVELS, "[1,0,1,1];[2,0,1");
    EXPECT_EQ(*RemoteSettingsValues::PARSED_LEVELS, (std::vector<Level>{{1, 0, 1, 1}}));
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_RUN, 7.0f) << "bindings after the failure are not applied";
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(parsedEvents, 0);
    EXPECT_FALSE(log.Contains("LEVELS PARSED"));

    // The remote value fixes it on the next pass.
    service.Replace({{"levels", Value("[1,0,1,1];[2,0,1,2]")}}, "test");
    // A stop leaves no lasting state: the next pass starts again at binding 0, takes the good
    // remote table and reaches man_speed_run, which now changes from 7 to 1.6.
    EXPECT_TRUE(binder.RunPass().complete);
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_RUN, 1.6f);
    EXPECT_EQ(completed, 1);
}

// For a plain string a missing value is tolerated and reads as absent, but a key whose text is
// parsed as a table cannot do without it. The float bound after it has a good row and still stays
// at 0, as the pass ends first.
TEST_F(Binder, AnAbsentTableStopsThePass) {
    Offline("man_speed_walk,float,0.8\n");
    Bind("barriers_14", "string");
    Bind("man_speed_walk", "float");
    TuningPassResult pass;
    {
        LogCapture log;
        pass = binder.RunPass();
    }
    EXPECT_FALSE(pass.complete);
    EXPECT_EQ(pass.error, "Cannot parse barriers_14: the text is absent (no remote value and no offline row)");
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_WALK, 0.0f);
}

// Key x has a valid row, so the member name alone causes the failure. Names are matched with their
// case: the static's own spelling MAN_SPEED_WALK is not found, though man_speed_walk is. A member
// that exists but cannot be written gets a different message.
TEST_F(Binder, MemberErrorsStopThePassWithTheirExactTexts) {
    Offline("man_speed_walk,float,0.8\nx,float,1\n");
    struct Case {
        std::string member;
        std::string message;
    };
    const Case cases[] = {
        {"man_speed_wlak", "Member 'man_speed_wlak' on target Tuning (RemoteSettingsValues) is neither a field nor property"},
        {"MAN_SPEED_WALK", "Member 'MAN_SPEED_WALK' on target Tuning (RemoteSettingsValues) is neither a field nor property"},
        {"parsed_levels", "Property 'parsed_levels' on target Tuning (RemoteSettingsValues) is readonly"},
    };
    for (const Case& c : cases) {
        binder.bindings.clear();
        Bind("x", "float", c.member);
        // A valid binding behind the faulty one; its value staying 0 shows that a member error
        // ends the pass, unlike an unknown type, which skips one binding.
        Bind("man_speed_walk", "float");
        LogCapture log;
        TuningPassResult pass = binder.RunPass();
        EXPECT_FALSE(pass.complete) << c.member;
        EXPECT_EQ(pass.error, c.message);
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  std::vector<std::string>{"Tuning pass stopped at binding 0 (key 'x', member '" + c.member + "'): " +
                                           c.message + "; the bindings after it are not applied"});
        EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_WALK, 0.0f);
    }
    EXPECT_EQ(completed, 0);
}

TEST_F(Binder, IncompleteBindingsAndUnknownTypesSkipOnlyThemselves) {
    Offline("man_speed_walk,float,0.8\nman_speed_run,float,1.6\nman_rotation,float,90\n");
    Bind("man_speed_walk", "Float"); // type names are exact
    Bind("man_speed_run", "double");
    // Three incomplete bindings follow: no target, no member, no key. They are skipped without a
    // warning, whereas the two unknown types above warn, so five skips produce two warnings.
    binder.bindings.push_back({nullptr, "man_rotation", "man_rotation", "float"});
    binder.bindings.push_back({&store, "", "man_rotation", "float"});
    binder.bindings.push_back({&store, "man_rotation", "", "float"});
    Bind("man_rotation", "float", "man_rotation");
    LogCapture log;
    TuningPassResult pass = binder.RunPass();
    EXPECT_TRUE(pass.complete);
    // Of six bindings, 2 with unknown types and 3 incomplete ones are skipped and the last is
    // applied: 1 + 5 = 6. Skips do not make the pass incomplete, so the completion event is still
    // raised.
    EXPECT_EQ(pass.applied, 1);
    EXPECT_EQ(pass.skipped, 5);
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_WALK, 0.0f);
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_RUN, 0.0f);
    EXPECT_EQ(RemoteSettingsValues::MAN_ROTATION, 90.0f);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u); // the two unknown types
    EXPECT_EQ(completed, 1);
}

TEST_F(Binder, TwoPassesRebuildEveryListAndParseOncePerPass) {
    Offline("levels,string,\"[1,0,1,1];[2,0,1,2]\"\nbarriers,string,\"[1,1,2]\"\nlevels2,string,\"[1,2,1,2]\"\n"
            "levels3,string,\"[4,2]\"\nbarriers_14,string,\"0,30\"\n");
    for (const char* key : {"levels", "barriers", "levels2", "levels3", "barriers_14"}) Bind(key, "string");
    int levelEvents = 0, barrierEvents = 0;
    store.onLevelsParsed.AddListener([&] { ++levelEvents; });
    store.onBarriersParsed.AddListener([&] { ++barrierEvents; });
    LogCapture log;

    ASSERT_TRUE(binder.RunPass().complete);
    // These keep the first pass's lists for comparison. The inequality checks further down compare
    // the pointers, so equal contents are not enough: the second pass must have built new lists.
    auto levels = RemoteSettingsValues::PARSED_LEVELS;
    auto barriers = RemoteSettingsValues::PARSED_BARRIERS;
    auto difficulty = RemoteSettingsValues::PARSED_LEVELS_DIFFICULTY;
    auto restore = RemoteSettingsValues::PARSED_LEVELS3;
    auto delays = RemoteSettingsValues::PARSED_POLICEMANS;
    // Five tables are bound, yet each of the two events fires once per pass, so parsing levels2,
    // levels3 or barriers_14 must not raise either of them again.
    EXPECT_EQ((std::pair{levelEvents, barrierEvents}), (std::pair{1, 1}));
    EXPECT_EQ(Count(log, "LEVELS PARSED"), 1);
    EXPECT_EQ(Count(log, "BARRIERS PARSED"), 1);

    ASSERT_TRUE(binder.RunPass().complete);
    EXPECT_NE(RemoteSettingsValues::PARSED_LEVELS, levels);
    EXPECT_NE(RemoteSettingsValues::PARSED_BARRIERS, barriers);
    EXPECT_NE(RemoteSettingsValues::PARSED_LEVELS_DIFFICULTY, difficulty);
    EXPECT_NE(RemoteSettingsValues::PARSED_LEVELS3, restore);
    EXPECT_NE(RemoteSettingsValues::PARSED_POLICEMANS, delays);
    EXPECT_EQ(*RemoteSettingsValues::PARSED_LEVELS, *levels);
    EXPECT_EQ((std::pair{levelEvents, barrierEvents}), (std::pair{2, 2}));
    EXPECT_EQ(Count(log, "LEVELS PARSED"), 2);
    EXPECT_EQ(Count(log, "BARRIERS PARSED"), 2);
}

// Runs the binder as the game does, with no direct RunPass. A notification is handled inside
// Replace itself, so the new value is visible without another frame, and replacing with equal
// values raises nothing.
TEST_F(Binder, OnePassAtStartAndOneForEachNotification) {
    Offline("man_speed_walk,float,0.8\n");
    Bind("man_speed_walk", "float");
    runtime.Frame(0.01); // Start
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_WALK, 0.8f);

    service.Replace({{"man_speed_walk", Value(1.1)}}, "test");
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_WALK, 1.1f);
    service.Replace({{"man_speed_walk", Value(1.1)}}, "test"); // nothing new: no notification
    EXPECT_EQ(completed, 2);

    runtime.Destroy(&binder.GetSceneObject());
    // Lets the destruction take effect before the service changes again; the value then stays at
    // 1.1 although the service holds 1.3.
    runtime.Frame(0.01);
    service.Replace({{"man_speed_walk", Value(1.3)}}, "test");
    EXPECT_EQ(completed, 2) << "a destroyed binder no longer listens";
    EXPECT_EQ(RemoteSettingsValues::MAN_SPEED_WALK, 1.1f);
}

TEST_F(Binder, EachCompletePassRaisesOneUpdateRecordThatTheNextSystemRunRemoves) {
    using lurch::game::entities::Entities;
    using Lurchway::Components::RemoteSettingsUpdated;
    Offline("man_speed_walk,float,0.8\nlevels,string,\"[1,0,1]\"\n");
    Bind("man_speed_walk", "float");
    // This hook ties a finished pass to the entity world: handling the event in the store is what
    // creates the record. A stopped pass does not raise the event, so it leaves no record.
    binder.onComplete.AddListener([this] { store.RemoteSettingsHandled(); });

    ASSERT_TRUE(binder.RunPass().complete);
    EXPECT_EQ(Entities::World().Count<RemoteSettingsUpdated>(), 1u);
    runtime.Frame(0.01); // the driver starts and runs its list
    runtime.Frame(0.01);
    EXPECT_EQ(Entities::World().Count<RemoteSettingsUpdated>(), 0u);

    ASSERT_TRUE(binder.RunPass().complete);
    // Two passes without a frame in between leave two records, as they are not merged. A single
    // system run then clears both.
    ASSERT_TRUE(binder.RunPass().complete);
    EXPECT_EQ(Entities::World().Count<RemoteSettingsUpdated>(), 2u);
    runtime.Frame(0.01);
    EXPECT_EQ(Entities::World().Count<RemoteSettingsUpdated>(), 0u);

    // The levels row was in the table from the start with three fields instead of four, but did no
    // harm until it was bound.
    Bind("levels", "string");
    {
        LogCapture quiet;
        EXPECT_FALSE(binder.RunPass().complete);
    }
    EXPECT_EQ(Entities::World().Count<RemoteSettingsUpdated>(), 0u) << "a stopped pass raises none";
}

} // namespace
