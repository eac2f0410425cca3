#pragma once
// Text rules shared by the tuning tables and the offline file. Numbers are read and written the
// same way on every machine, whatever the user's locale: "." is the decimal point, there are no
// group separators.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lurch::game::tuning {

// A tuning text: absent (never set, no row) is not the same as empty.
using Text = std::optional<std::string>;

// Splits at every separator; empty pieces count ("" gives one empty piece, "a;" two).
std::vector<std::string_view> SplitAll(std::string_view text, char separator);

// A 32-bit signed decimal with optional white space around it and an optional sign;
// empty when the text is anything else or does not fit.
std::optional<std::int32_t> ParseInvariantInt(std::string_view text);

// A decimal number with optional white space around it, an optional sign, "." as the decimal
// point and an optional exponent. Infinities, NaN, hex and values too large for a float are
// refused; values too small to keep any digits read as 0.
std::optional<float> ParseInvariantFloat(std::string_view text);

// 1.0 when absent, empty or unreadable.
float FloatSafeParse(const Text& input);
float FloatSafeParse(std::string_view input);
inline float FloatSafeParse(const std::string& input) { return FloatSafeParse(std::string_view(input)); }
inline float FloatSafeParse(const char* input) { return FloatSafeParse(std::string_view(input)); }
// 0 when absent, empty, unreadable or beyond 32 bits.
std::int32_t IntSafeParse(const Text& input);
std::int32_t IntSafeParse(std::string_view input);
inline std::int32_t IntSafeParse(const std::string& input) { return IntSafeParse(std::string_view(input)); }
inline std::int32_t IntSafeParse(const char* input) { return IntSafeParse(std::string_view(input)); }

// Lower-cases A-Z only, the same on every machine (the offline file's keys and values are ASCII).
std::string AsciiLower(std::string_view text);

// The shortest text that reads back as the same float, with "." whatever the locale.
std::string FormatInvariantFloat(float value);

} // namespace lurch::game::tuning
