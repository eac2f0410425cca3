/*
 * Turns tuning text into numbers and pieces, and floats back into text, with from_chars and
 * to_chars, which ignore the locale. Both number parsers take the same path: trim the text, take
 * off one sign, check the rest, convert it as an unsigned value and put the sign back. They return
 * nothing on failure, and the SafeParse functions turn that into 1 for floats and 0 for ints. No
 * state is kept between calls.
 */
#include "game/tuning/TuningText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace lurch::game::tuning {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Drops a leading "+" (from_chars takes only "-"); false when the rest is empty.
bool TakeSign(std::string_view& text, bool& negative) {
    // Just one sign is taken, so in "+-5" the "-" stays in the text and the digit checks that
    // follow refuse it.
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return !text.empty();
}

// digits ["." digits] | "." digits, then optionally e|E [sign] digits, and nothing else.
bool IsDecimalNumber(std::string_view s) {
    size_t i = 0, intDigits = 0, fracDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++fracDigits;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "e5" do not.
    if (intDigits + fracDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

// For a decimal number that from_chars found out of range: whether it is too small rather than
// too large, from the position of its first non-zero digit and its exponent.
bool IsTooSmall(std::string_view s) {
    // The power of ten of the first non-zero digit. For "123e40" it is 2 + 40 = 42, too large; for
    // "0.001e-50" it is -3 - 50 = -53, too small. Numbers that are out of range lie far from order
    // 0, so the sign of the result is enough to tell the two apart.
    long long order = 0;
    size_t i = 0, intDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++intDigits;
    size_t firstNonZero = s.find_first_not_of("0.");
    if (firstNonZero < intDigits) {
        order = (long long)(intDigits - 1 - firstNonZero);
    } else {
        // In the fraction: 0.001 is of order -3.
        order = -(long long)(firstNonZero - intDigits);
    }
    size_t e = s.find_first_of("eE");
    if (e != std::string_view::npos) {
        size_t k = e + 1;
        bool negative = k < s.size() && s[k] == '-';
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        long long exponent = 0;
        // The cap keeps a very long exponent from overflowing the sum; at that size only its sign
        // still matters.
        for (; k < s.size(); ++k) exponent = std::min(exponent * 10 + (s[k] - '0'), 1000000000LL);
        order += negative ? -exponent : exponent;
    }
    return order < 0;
}

} // namespace

std::vector<std::string_view> SplitAll(std::string_view text, char separator) {
    // The pieces are views into the caller's text, which must outlive them. "a;;b" gives "a", ""
    // and "b".
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // After a final separator, start equals the text's size, which substr accepts and
            // answers with an empty piece.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<std::int32_t> ParseInvariantInt(std::string_view text) {
    std::string_view s = TrimSpace(text);
    bool negative = false;
    if (!TakeSign(s, negative)) return std::nullopt;
    if (!IsDigit(s.front())) return std::nullopt;
    // Parsed as a wider magnitude so that -2147483648 fits.
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Stopping early counts as failure, so "12x" is refused rather than read as 12.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int32_t>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<std::int32_t>::max());
    if (magnitude > limit) return std::nullopt;
    // Negated in 64 bits, because 2147483648 has no positive 32-bit form.
    return negative ? std::int32_t(-std::int64_t(magnitude)) : std::int32_t(magnitude);
}

std::optional<float> ParseInvariantFloat(std::string_view text) {
    std::string_view s = TrimSpace(text);
    bool negative = false;
    // The shape is checked before from_chars, which would otherwise accept "inf" and "nan".
    if (!TakeSign(s, negative) || !IsDecimalNumber(s)) return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Closer to zero than the smallest float rounds to zero, as it would in any arithmetic.
    if (error == std::errc::result_out_of_range && IsTooSmall(s)) return negative ? -0.0f : 0.0f;
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

float FloatSafeParse(std::string_view input) { return ParseInvariantFloat(input).value_or(1.0f); }
float FloatSafeParse(const Text& input) { return input ? FloatSafeParse(std::string_view(*input)) : 1.0f; }
std::int32_t IntSafeParse(std::string_view input) { return ParseInvariantInt(input).value_or(0); }
std::int32_t IntSafeParse(const Text& input) { return input ? IntSafeParse(std::string_view(*input)) : 0; }

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string FormatInvariantFloat(float value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "nan";
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, end);
}

} // namespace lurch::game::tuning
