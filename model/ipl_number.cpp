// Decimal number parsing for IPL fields, independent of the process locale.
// The grammar is strtod's decimal form only: leading white space, an optional
// sign, digits with an optional point, an optional exponent. Hex, "inf" and
// "nan" are not numbers here, and nothing ever comes out non-finite.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

#include "model/ipl_reader.h"

namespace vantrel {

namespace {

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A double rounded to the nearest float, saturating at the largest finite
// float instead of becoming an infinity (the plain cast would be undefined).
float NarrowToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::max();
    if (value < -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

// Decides whether a number from_chars could not hold in a double is too big
// (true) or too small (false): the decimal exponent of its leading digit.
bool DigitsOverflow(const char* p, const char* end) {
    std::int64_t order = 0;  // power of ten of the first significant digit, +1
    bool seenNonZero = false;
    bool inFraction = false;
    for (; p != end; ++p) {
        if (IsDigit(*p)) {
            if (*p != '0') seenNonZero = true;
            if (!inFraction && seenNonZero) ++order;
            if (inFraction && !seenNonZero) --order;
        } else if (*p == '.' && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    std::int64_t exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
        for (; p != end && IsDigit(*p); ++p) {
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        }
        if (negative) exponent = -exponent;
    }
    return order + exponent > 0;
}

}  // namespace

float ParseFloatField(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && IsSpace(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Only a digit or a point before a digit starts a number: this keeps out
    // "inf", "nan", a second sign, and from_chars' own leniencies.
    if (p == end) return 0.0f;
    if (!IsDigit(*p) && !(*p == '.' && p + 1 != end && IsDigit(p[1]))) return 0.0f;

    // Fast path for the common short forms ("1600", "-12.5"): with at most 15
    // significant digits and no exponent, digits / 10^k is the correctly
    // rounded double, exactly what the general parse would give.
    {
        const char* q = p;
        std::uint64_t mantissa = 0;
        int digits = 0;
        int fractionDigits = 0;
        while (q != end && IsDigit(*q) && digits < 16) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*q - '0');
            ++digits;
            ++q;
        }
        if (q != end && *q == '.') {
            ++q;
            while (q != end && IsDigit(*q) && digits < 16) {
                mantissa = mantissa * 10 + static_cast<unsigned>(*q - '0');
                ++digits;
                ++fractionDigits;
                ++q;
            }
        }
        const bool more = q != end && (IsDigit(*q) || *q == 'e' || *q == 'E' || *q == '.');
        if (digits <= 15 && !more) {
            double value = static_cast<double>(mantissa);
            if (fractionDigits > 0) value /= kPowersOfTen[fractionDigits];
            return NarrowToFloat(negative ? -value : value);
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (DigitsOverflow(p, end)) return negative ? -std::numeric_limits<float>::max()
                                                    : std::numeric_limits<float>::max();
        return negative ? -0.0f : 0.0f;
    }
    if (result.ec != std::errc()) return 0.0f;
    return NarrowToFloat(negative ? -value : value);
}

}  // namespace vantrel
