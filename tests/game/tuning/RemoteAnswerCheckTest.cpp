/*
 * Feeds JSON answers through RemoteSettingsPayload::Parse and then RemoteAnswerCheck::Check, and
 * compares the key and reason that come back. Parsing has to succeed first, so a problem reported
 * here is about the values and not about the JSON. A usable answer gives an empty result;
 * otherwise the result names the offending key.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/RemoteSettingsPayload.h"
#include "game/tuning/RemoteAnswerCheck.h"

using namespace lurch::game::tuning;
using lurch::engine::services::RemoteSettingsPayload;
using lurch::engine::services::RemoteValues;

namespace {

TEST(RemoteAnswerCheck, TakesWhatThePassCanUseAndNamesTheKeyThatFails) {
    struct Case {
        const char* answer;
        const char* key;    // empty: the answer is taken
        const char* reason;
    };
    // The first answer is taken although it holds unreadable fields in levels3 and barriers_14, an
    // empty count list and an unbound key. Among the refused ones, 1e39 is past the float limit of
    // about 3.4e38 and 3000000000 is past the int limit of 2147483647.
    const Case cases[] = {
        {R"({"man_speed_walk": 1.25, "man_rotation": 90, "man_auto_run": true, "customize_price_default": 750,
             "levels": "[1,0,1,1];[2,3,2,1]", "levels3": "[4,x]", "barriers_14": "x,,1", "barriers_01": "",
             "a_key_the_game_does_not_bind": "garbage;;;"})",
         "", ""},
        {R"({"levels": "garbage;;;"})", "levels",
         "does not parse: Cannot parse levels: entry 1 \"garbage\" has 1 field; a level needs 4"},
        {R"({"levels2": "[1,2,3,4];"})", "levels2",
         "does not parse: Cannot parse levels2: entry 2 \"\" has 1 field; a difficulty needs 4"},
        {R"({"levels3": "[4]"})", "levels3",
         "does not parse: Cannot parse levels3: entry 1 \"[4]\" has 1 field; a swerve restore needs 2"},
        {R"({"barriers": "[7];[x]"})", "barriers",
         "does not parse: Cannot parse barriers: entry 2 \"[x]\" field 1 \"x\" is not a whole number"},
        {R"({"man_rotation": "fast"})", "man_rotation", "holds \"fast\", not a number"},
        {R"({"man_rotation": 1e39})", "man_rotation", "holds 1e+39, not a number"},
        {R"({"customize_price_default": 7.5})", "customize_price_default", "holds 7.5, not a 32-bit whole number"},
        {R"({"customize_price_default": 3000000000})", "customize_price_default",
         "holds 3000000000, not a 32-bit whole number"},
        {R"({"man_auto_run": "true"})", "man_auto_run", "holds \"true\", not true or false"},
        {R"({"levels": 5})", "levels", "holds 5, not a text"},
        {R"({"barriers_01": false})", "barriers_01", "holds false, not a text"},
    };
    for (const Case& c : cases) {
        RemoteValues values;
        std::string error;
        ASSERT_TRUE(RemoteSettingsPayload::Parse(c.answer, values, error)) << c.answer << ": " << error;
        auto problem = RemoteAnswerCheck::Check(values);
        if (!*c.key) {
            // The message is built only when the expectation fails, so problem is not dereferenced
            // while it is empty.
            EXPECT_FALSE(problem) << c.answer << ": " << problem->key << " " << problem->reason;
            continue;
        }
        ASSERT_TRUE(problem) << c.answer;
        EXPECT_EQ(problem->key, c.key);
        EXPECT_EQ(problem->reason, c.reason);
    }
}

TEST(RemoteAnswerCheck, ALongValueIsShownByItsStart) {
    // Built without JSON. A reason quoting all 100000 characters would break the limit of 100
    // below, and the ending shows that the cut keeps the explanation.
    RemoteValues values{{"man_rotation", lurch::engine::core::Value(std::string(100000, 'x'))}};
    auto problem = RemoteAnswerCheck::Check(values);
    ASSERT_TRUE(problem);
    EXPECT_LT(problem->reason.size(), 100u);
    EXPECT_TRUE(problem->reason.ends_with("..., not a number")) << problem->reason;
}

} // namespace
