#pragma once
// The fields of a recording's lines: texts with every byte that could split or end a line
// escaped, and numbers written so they read back as the same bits, whatever the locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lurch::app::recording {

// Bytes from '!' to '~' stand for themselves, except '%'; every other byte is %XX (upper-case
// hex). The empty text is a lone "%", so a field is never empty.
std::string EscapeField(std::string_view text);
// Empty when the field is not escaped that way.
std::optional<std::string> UnescapeField(std::string_view field);

// The shortest text that reads back as the same number.
std::string FormatNumber(double value);
std::string FormatNumber(float value);

// Plain decimal digits (a '-' first for the signed kind), nothing else; empty otherwise or out
// of range.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text);
std::optional<std::int64_t> ParseSigned(std::string_view text);
// A finite decimal number with "." as the point; empty otherwise.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

} // namespace lurch::app::recording
