// Decimal number parsing for IPL fields, independent of the process locale.
// The grammar is strtod's decimal form only: leading white space, an optional
// sign, digits with an optional point, an optional exponent. Hex, "inf" and
// "nan" are not numbers here, and nothing ever comes out non-finite.
#include "model/ipl_number.h"

#include <charconv>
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
constexpr float kFloatMax = std::numeric_limits<float>::max();

// A double rounded to the nearest float, saturating at the largest finite
// float instead of becoming an infinity (the plain cast would be undefined).
float NarrowToFloat(double value) {
    if (value > kFloatMax) return kFloatMax;
    if (value < -kFloatMax) return -kFloatMax;
    return static_cast<float>(value);
}

// The exponent is read up to this bound, far beyond the number of digits any
// text can have, so the bound never decides on which side of 1 a number lies.
constexpr std::int64_t kExponentBound = std::int64_t{1} << 56;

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
            if (exponent < kExponentBound) exponent = exponent * 10 + (*p - '0');
        }
        if (negative) exponent = -exponent;
    }
    return order + exponent > 0;
}

// Clinger's fast path: a mantissa of at most 15 significant digits and a
// power of ten up to 10^22 are both exact doubles, so one multiplication or
// division gives the correctly rounded double, as from_chars would. Returns
// false when the number is outside that (the general parse then decides).
bool ParseShortDecimal(const char* p, const char* end, double& value) {
    std::uint64_t mantissa = 0;
    int significant = 0;
    int exponent = 0;  // of ten, applied to the mantissa
    for (; p != end && IsDigit(*p); ++p) {
        if (mantissa == 0 && *p == '0') continue;
        if (++significant > 15) return false;
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
    if (p != end && *p == '.') {
        for (++p; p != end && IsDigit(*p); ++p) {
            --exponent;
            if (mantissa == 0 && *p == '0') continue;
            if (++significant > 15) return false;
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        }
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negative = false;
        if (q != end && (*q == '+' || *q == '-')) negative = *q++ == '-';
        if (q != end && IsDigit(*q)) {  // otherwise the number ends before the 'e'
            int written = 0;
            for (; q != end && IsDigit(*q); ++q) {
                if (written < 1000) written = written * 10 + (*q - '0');
            }
            exponent += negative ? -written : written;
        }
    }
    if (exponent < -22 || exponent > 22) return false;
    const double digits = static_cast<double>(mantissa);
    value = exponent >= 0 ? digits * ipl_detail::kExactPowersOfTen[exponent]
                          : digits / ipl_detail::kExactPowersOfTen[-exponent];
    return true;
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

    double value = 0.0;
    if (ParseShortDecimal(p, end, value)) return NarrowToFloat(negative ? -value : value);

    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (DigitsOverflow(p, end)) return negative ? -kFloatMax : kFloatMax;
        return negative ? -0.0f : 0.0f;
    }
    if (result.ec != std::errc()) return 0.0f;
    return NarrowToFloat(negative ? -value : value);
}

}  // namespace vantrel
