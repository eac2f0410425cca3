/*
 * Checks how tuning text becomes numbers and how numbers, lists and letter case are written or
 * split. Two tables of inputs and expected values drive the number tests. They run once under the
 * default locale and again under a decimal-comma locale, so a reader that obeys the locale fails
 * the second pass. ExpectFloat puts each float case through four entry points, which must all give
 * the same answer.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/tuning/KeyTypeValue.h"
#include "game/tuning/OfflineRemoteSettings.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/tuning/TuningText.h"
#include "tests/game/tuning/CommaLocale.h"

using namespace lurch::game::tuning;

namespace {

// An input of nullopt means the value is missing altogether. It is a separate case from empty
// text, although both expect the fallback of 1.
struct FloatCase {
    Text input;
    float expected;
};

// Every reader of a float goes through one of these; both must agree.
void ExpectFloat(const FloatCase& c) {
    // The optional is dereferenced only when it holds text. The quotes make leading and trailing
    // blanks visible in a failure message.
    const std::string shown = c.input ? "\"" + *c.input + "\"" : "absent";
    // The comparison is exact, not within a tolerance, so 0.01f must be the nearest float to the
    // text. Zero compares equal to negative zero, so "-1e-50" passes with either sign.
    EXPECT_EQ(FloatSafeParse(c.input), c.expected) << shown;
    EXPECT_EQ(RemoteSettingsValues::FloatSafeParse(c.input), c.expected) << shown;
    EXPECT_EQ(OfflineRemoteSettings::FloatSafeParse(c.input), c.expected) << shown;
    EXPECT_EQ((KeyTypeValue{"k", "float", c.input}.GetFloat()), c.expected) << shown;
}

const FloatCase FLOAT_CASES[] = {
    {std::nullopt, 1.0f},
    {"", 1.0f},
    {"fast", 1.0f},
    {"2.5e1", 25.0f},
    {"1,5", 1.0f}, // a comma is no decimal point
    {"1.5", 1.5f},
    {" 3.5 ", 3.5f},
    {"\t4\r", 4.0f}, // the carriage return of a CRLF file
    {"+2", 2.0f},
    {"-0.25", -0.25f},
    {".5", 0.5f},
    {"5.", 5.0f},
    {"1E-2", 0.01f},
    {"7e+1", 70.0f},
    {"1e", 1.0f},
    {".", 1.0f},
    {"-", 1.0f},
    {"1 000", 1.0f},
    {"1,000.5", 1.0f},
    {"inf", 1.0f},
    {"-Infinity", 1.0f},
    {"nan", 1.0f},
    {"0x10", 1.0f},
    {"1e40", 1.0f}, // beyond float
    {"1e39", 1.0f},
    {"-1e99999999999", 1.0f},
    {"1e-50", 0.0f}, // too small for a float rounds to zero, never to the fallback
    {"-1e-50", 0.0f},
    {"0.0000000000000000000000000000000000000000000000000001", 0.0f},
    {"1e-99999999999", 0.0f},
    {"1000e-50", 0.0f},
    {"1e-45", 1.4e-45f}, // the smallest float still reads as itself
    {"++1", 1.0f},
    {"1.5.2", 1.0f},
    {"0", 0.0f},
};

struct IntCase {
    Text input;
    std::int32_t expected;
};

// A number outside 32 bits falls back to 0 and is not clamped: 2147483647 reads as itself, one
// more gives 0. The lowest value is written as a subtraction because 2147483648 alone does not fit
// a 32-bit int.
const IntCase INT_CASES[] = {
    {std::nullopt, 0},
    {"", 0},
    {"seven", 0},
    {"7.5", 0},
    {"12", 12},
    {" 12 ", 12},
    {"12\r", 12},
    {"+3", 3},
    {"-3", -3},
    {"- 3", 0},
    {"007", 7},
    {"2147483647", 2147483647},
    {"2147483648", 0},
    {"-2147483648", -2147483647 - 1},
    {"-2147483649", 0},
    {"99999999999999999999", 0},
    {"1e3", 0},
    {"0x1F", 0},
    {"1 000", 0},
    {"1,000", 0},
};

TEST(TuningText, FloatSafeParseReadsInvariantNumbersAndFallsBackToOne) {
    for (const FloatCase& c : FLOAT_CASES) ExpectFloat(c);
}

TEST(TuningText, IntSafeParseReadsWhole32BitNumbersAndFallsBackToZero) {
    for (const IntCase& c : INT_CASES) {
        const std::string shown = c.input ? "\"" + *c.input + "\"" : "absent";
        EXPECT_EQ(IntSafeParse(c.input), c.expected) << shown;
        EXPECT_EQ(OfflineRemoteSettings::IntSafeParse(c.input), c.expected) << shown;
        EXPECT_EQ((KeyTypeValue{"k", "int", c.input}.GetInt()), c.expected) << shown;
    }
}

TEST(TuningText, NumbersReadAndWriteTheSameUnderADecimalCommaLocale) {
    lurch::testing::CommaLocale comma;
    // A stream takes the global locale when it is constructed, so the probe must come after the
    // locale change.
    std::ostringstream probe;
    probe << 1.5;
    // An assert, because under a point locale the checks below would pass without proving
    // anything.
    ASSERT_EQ(probe.str(), "1,5") << "the comma locale is not in effect";
    for (const FloatCase& c : FLOAT_CASES) ExpectFloat(c);
    for (const IntCase& c : INT_CASES) EXPECT_EQ(IntSafeParse(c.input), c.expected);
    EXPECT_EQ(FormatInvariantFloat(1.5f), "1.5");
    EXPECT_EQ(FormatInvariantFloat(-0.25f), "-0.25");
    EXPECT_EQ(FormatInvariantFloat(90.0f), "90");
}

TEST(TuningText, FormattedFloatsReadBackExactly) {
    // One third has no finite decimal form, so the writer must give enough digits to identify the
    // float. 3.4e38 lies just under the largest float.
    for (float value : {0.1f, 1.0f / 3.0f, 123456.78f, -7.5e-5f, 3.4e38f})
        EXPECT_EQ(ParseInvariantFloat(FormatInvariantFloat(value)), value) << FormatInvariantFloat(value);
}

TEST(TuningText, SplitKeepsEveryEmptyPiece) {
    using Pieces = std::vector<std::string_view>;
    // The number of pieces is the number of separators plus one, so empty text still yields one
    // empty piece.
    EXPECT_EQ(SplitAll("", ';'), Pieces{""});
    EXPECT_EQ(SplitAll("a;", ';'), (Pieces{"a", ""}));
    EXPECT_EQ(SplitAll(";;b", ';'), (Pieces{"", "", "b"}));
    EXPECT_EQ(SplitAll("a,b;c", ';'), (Pieces{"a,b", "c"}));
}

TEST(TuningText, LowerCasingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(AsciiLower("MAN_Speed_WALK,FLOAT"), "man_speed_walk,float");
    // Whatever the user's language: no dotless i, and bytes of other scripts stay as they are.
    EXPECT_EQ(AsciiLower("LEVELS I"), "levels i");
    // The first two bytes are one UTF-8 capital letter outside ASCII. Changing either byte alone
    // would corrupt it.
    EXPECT_EQ(AsciiLower("\xC3\x84rger"), "\xC3\x84rger");
}

} // namespace
