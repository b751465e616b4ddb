/*
 * Converts between numbers and the text of the dialog boxes, using to_chars and from_chars so that
 * no locale plays a part. Taking a real goes in two stages: ScanDecimal finds where the number
 * ends and whether it is below 1, then TakeRealBox converts just that stretch and narrows it to a
 * float. Integers are read digit by digit and saturate instead of failing.
 */
#include "ui/dialog_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    return pos;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos;
}

// Where the decimal number at the start of text ends, or npos without one.
// Also reports whether its value is below 1 in magnitude, which decides how
// a value beyond the range of a double is read (overflow or underflow).
struct DecimalExtent {
    std::size_t end = std::string_view::npos;
    bool tiny = false;
};

DecimalExtent ScanDecimal(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t intBegin = pos;
    pos = SkipDigits(text, pos);
    const std::size_t intEnd = pos;
    std::size_t fracBegin = pos;
    std::size_t fracEnd = pos;
    if (pos < text.size() && text[pos] == '.') {
        fracBegin = pos + 1;
        fracEnd = SkipDigits(text, fracBegin);
        pos = fracEnd;
    }
    // A lone sign or point is no number, while "5." and ".5" both are.
    if (intEnd == intBegin && fracEnd == fracBegin) return {};

    // Decimal exponent of the first significant digit, before the exponent part.
    long long magnitude = 0;
    bool nonZero = false;
    for (std::size_t i = intBegin; i < intEnd && !nonZero; ++i) {
        if (text[i] != '0') {
            nonZero = true;
            // In "0250" the first nonzero digit is at index 1 of 4, so the magnitude is 4 - 1 - 1
            // = 2, as in 2.5e2.
            magnitude = static_cast<long long>(intEnd - i) - 1;
        }
    }
    for (std::size_t i = fracBegin; i < fracEnd && !nonZero; ++i) {
        if (text[i] != '0') {
            nonZero = true;
            // In "0.004" the 4 is at fraction index 2, which gives -3, as in 4e-3.
            magnitude = -static_cast<long long>(i - fracBegin) - 1;
        }
    }

    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t expPos = pos + 1;
        bool negative = false;
        if (expPos < text.size() && (text[expPos] == '+' || text[expPos] == '-')) {
            negative = text[expPos] == '-';
            ++expPos;
        }
        // An 'e' with no digits after it is not part of the number: "5em" ends after the 5.
        if (expPos < text.size() && IsDigit(text[expPos])) {
            const std::size_t expEnd = SkipDigits(text, expPos);
            for (std::size_t i = expPos; i < expEnd; ++i) {
                // Digits past this bound are skipped, so a very long exponent cannot overflow; it
                // is already far beyond the range of a double.
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
            }
            if (negative) exponent = -exponent;
            pos = expEnd;
        }
    }
    // "0.001e5" has -3 + 5 = 2 and is not tiny; "1e-400" has 0 - 400 and is. A zero is never tiny,
    // whatever its exponent.
    return {pos, nonZero && magnitude + exponent < 0};
}

template <typename T>
std::string ToChars(T value, std::chars_format format, int precision) {
    // In fixed format the largest float has 39 integer digits, so with sign and point there is
    // room for 87 decimals.
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatInt(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatReal(float value) {
    // Widening to double is exact. At precision 6, 1234567 becomes "1.23457e+06".
    return ToChars(static_cast<double>(value), std::chars_format::general, 6);
}

std::string FormatFixed(float value, int decimals) {
    return ToChars(static_cast<double>(value), std::chars_format::fixed, decimals);
}

std::optional<std::int32_t> TakeIntBox(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
    constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
    constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
    long long value = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        // Once past kMax the value stops growing but the digits are still consumed, so it stays
        // well inside 64 bits. 2147483648 can still be reached, which "-2147483648" needs before
        // the negation.
        if (value <= kMax) value = value * 10 + (text[pos] - '0');
    }
    if (negative) value = -value;
    if (value > kMax) value = kMax;
    if (value < kMin) value = kMin;
    return static_cast<std::int32_t>(value);
}

std::optional<float> TakeRealBox(std::string_view text) {
    text.remove_prefix(SkipBlanks(text, 0));
    const DecimalExtent extent = ScanDecimal(text);
    if (extent.end == std::string_view::npos) return std::nullopt;
    std::string_view number = text.substr(0, extent.end);
    const bool negative = !number.empty() && number.front() == '-';
    // from_chars accepts no leading '+', so either sign is taken off here and a minus is applied
    // after the conversion.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);

    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    // from_chars reports overflow and underflow with the same error and leaves value unset;
    // extent.tiny tells them apart, so "1e-400" gives 0 and "1e400" gives nothing.
    if (result.ec == std::errc::result_out_of_range) {
        if (!extent.tiny) return std::nullopt;
        value = 0;
    } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    if (negative) value = -value;

    // Round to nearest as the narrowing would; beyond the largest float's
    // rounding range the value has no finite float.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // Halfway between the largest float and 2^128. A tie rounds to even, which here means
    // infinity, hence the >= below.
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;
    if (std::fabs(value) >= kRoundsToInfinity) return std::nullopt;
    if (std::fabs(value) > kFloatMax) return static_cast<float>(value < 0 ? -kFloatMax : kFloatMax);
    return static_cast<float>(value);
}

std::int32_t LeadingInt(std::string_view text) { return TakeIntBox(text).value_or(0); }

std::int32_t TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // The literal is rounded to 2147483648 as a float, so the test catches the first value that
    // does not fit; the next float below, 2147483520, converts exactly.
    if (value >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace vantrel
