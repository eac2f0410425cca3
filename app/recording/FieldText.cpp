/*
 * Converts texts and numbers to recording fields and back, strictly enough that a malformed field
 * is refused rather than half read. EscapeField and UnescapeField share one test for bytes that
 * stand for themselves, so they agree on a single spelling for each text. The number parsers check
 * the form first, then require from_chars to use up the whole text and stay in range.
 */
#include "app/recording/FieldText.h"

#include <charconv>
#include <cmath>

namespace lurch::app::recording {
namespace {

constexpr char HEX[] = "0123456789ABCDEF";

// Lower-case digits are refused, in keeping with the one spelling EscapeField writes.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Plain(unsigned char c) { return c >= '!' && c <= '~' && c != '%'; }

// from_chars also takes "inf", "nan" and hex floats with the right flags; only decimals with
// a digit first (after an optional '-') are numbers here.
bool LooksDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

template <class T> std::optional<T> ParseReal(std::string_view text) {
    if (!LooksDecimal(text)) return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Each check stops something else: "1e999" is out of range, and "1.5x" leaves a character
    // unread.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class T> std::string FormatReal(T value) {
    // Without a format or precision, to_chars writes the shortest text that reads back the same.
    // Pass finite values: "inf" and "nan" are refused by ParseReal.
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

} // namespace

std::string EscapeField(std::string_view text) {
    if (text.empty()) return "%";
    std::string out;
    out.reserve(text.size());
    // The byte must be unsigned: 0xC3 then indexes HEX at 12 and 3, where a negative char would
    // reach before the table.
    for (unsigned char c : text) {
        if (Plain(c)) {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::optional<std::string> UnescapeField(std::string_view field) {
    // Must come before the loop, which would refuse a lone '%' as cut short.
    if (field == "%") return std::string();
    if (field.empty()) return std::nullopt;
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (Plain(c)) {
            out += char(c);
            continue;
        }
        // Two more characters have to follow: "%2" is refused, while "%20" gives 2 * 16 + 0 = 32,
        // a space.
        if (c != '%' || i + 2 >= field.size()) return std::nullopt;
        const int high = HexDigit(field[i + 1]), low = HexDigit(field[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const unsigned char decoded = static_cast<unsigned char>(high * 16 + low);
        // One way to write each text: a byte that may stand for itself is never escaped.
        if (Plain(decoded)) return std::nullopt;
        out += char(decoded);
        // Passes the two digits; the loop's own step passes the '%'.
        i += 2;
    }
    return out;
}

std::string FormatNumber(double value) { return FormatReal(value); }
std::string FormatNumber(float value) { return FormatReal(value); }

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseSigned(std::string_view text) {
    // The sign is set aside only for the digit check, which refuses "-" and "--5". from_chars gets
    // the whole text, so the lowest value, -9223372036854775808, still fits.
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }

} // namespace lurch::app::recording
