/*
 * Pins down the conversions between numbers and the text of dialog boxes, using tables of input
 * and expected result. Formatting is compared as exact strings. Reading a box gives an optional
 * that is empty where the text does not start with a usable number. Integer boxes clamp values out
 * of range, whereas real boxes refuse them. LeadingInt and TruncateToInt have no empty result and
 * give 0 for text without a number and for nan.
 */
#include "ui/dialog_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace vantrel::test {
namespace {

TEST(DialogNumbers, ShowsAsThePrintfFormats) {
    struct Case {
        float value;
        const char* real;    // "%.*g", 6
        const char* fixed0;  // "%.0f"
        const char* fixed3;  // "%.3f"
    };
    // With no decimals, -0.5 lies halfway between -1 and 0, goes to the even 0 and keeps its sign,
    // which gives "-0".
    const Case cases[] = {
        {0.0f, "0", "0", "0.000"},
        {1234.5678f, "1234.57", "1235", "1234.568"},
        {-0.5f, "-0.5", "-0", "-0.500"},
        {2.5f, "2.5", "2", "2.500"},  // halves round to even, as printf does
        {1.5f, "1.5", "2", "1.500"},
        {1e7f, "1e+07", "10000000", "10000000.000"},
        {123456.0f, "123456", "123456", "123456.000"},
        {1234567.0f, "1.23457e+06", "1234567", "1234567.000"},
        {0.0001f, "0.0001", "0", "0.000"},
        {0.00001f, "1e-05", "0", "0.000"},
        {100.0f, "100", "100", "100.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.real);
        // Six significant digits decide the form: 123456 is written out, while 1234567 needs seven
        // and becomes 1.23457e+06. On the small side 0.0001 is still written out and 0.00001 turns
        // into 1e-05.
        EXPECT_EQ(FormatReal(c.value), c.real);
        EXPECT_EQ(FormatFixed(c.value, 0), c.fixed0);
        EXPECT_EQ(FormatFixed(c.value, 3), c.fixed3);
    }
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-17), "-17");
    // The lowest value has no positive counterpart in 32 bits, so formatting it by negating it
    // first would overflow.
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(DialogNumbers, TakesAnIntegerBox) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Leading blanks and one sign are skipped, and reading ends at the first character that is no
    // digit. The digits must follow the sign directly, so "+ 5" gives nothing rather than 5.
    const Case cases[] = {
        {"12", 12},
        {"  -7", -7},
        {"\t+3", 3},
        {"12abc", 12},
        {"1.5", 1},  // the scan stops at the point
        {"007", 7},
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"+ 5", std::nullopt},
        {".5", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TakeIntBox(c.text), c.value);
    }
}

TEST(DialogNumbers, TakesARealBox) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // The range is judged after rounding to a float. 3.40282356e38 is above the largest float,
    // about 3.40282347e38, yet rounds down to it and is taken. Values too small for a float are
    // not refused but become 0, as 1e-400 does. In "0x10" reading stops at the x, which leaves 0.
    const Case cases[] = {
        {"1234.5678", 1234.5678f},
        {"  -2.5", -2.5f},
        {"+3", 3.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"1.5E-2", 0.015f},
        {"2e", 2.0f},  // an exponent without digits is not part of the number
        {"2e+", 2.0f},
        {"12abc", 12.0f},
        {"1,5", 1.0f},  // no decimal comma, whatever the locale
        {"0x10", 0.0f},
        {"3.4028234e38", std::numeric_limits<float>::max()},
        {"3.40282356e38", std::numeric_limits<float>::max()},  // rounds down to the largest float
        // Just below the midpoint between the largest float and the next power of two.
        {"3.4028235677973362e38", std::numeric_limits<float>::max()},
        {"-3.4028235677973362e38", -std::numeric_limits<float>::max()},
        {"1e-50", 0.0f},
        {"1e-400", 0.0f},
        {"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         0.0f},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"e5", std::nullopt},
        // Beyond the range of a float, or not a number at all: refused.
        {"3.4028235677973366e38", std::nullopt},  // the midpoint itself rounds to infinity
        {"-3.4028235677973366e38", std::nullopt},
        {"3.5e38", std::nullopt},
        {"-1e39", std::nullopt},
        {"1e400", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"infinity", std::nullopt},
        {"nan", std::nullopt},
        {"NAN", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<float> value = TakeRealBox(c.text);
        // Must come before the value is used, since a difference here ends the test. The values
        // are then compared exactly, so a result one float away from the literal fails.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.value);
        }
    }
}

TEST(DialogNumbers, LeadingIntGivesZeroWithoutANumber) {
    EXPECT_EQ(LeadingInt(" 45"), 45);
    EXPECT_EQ(LeadingInt("80;ID"), 80);
    EXPECT_EQ(LeadingInt("x"), 0);
    EXPECT_EQ(LeadingInt(""), 0);
    EXPECT_EQ(LeadingInt("-3x"), -3);
}

// Converting a float beyond the range of the integer type is undefined in C++, so limits have to
// apply before the conversion, and nan, which compares false with every bound, needs a case of its
// own. Truncation turns -2.7 into -2, where rounding down would give -3.
TEST(DialogNumbers, TruncatesFieldsTowardZeroWithinRange) {
    EXPECT_EQ(TruncateToInt(2.7f), 2);
    EXPECT_EQ(TruncateToInt(-2.7f), -2);
    EXPECT_EQ(TruncateToInt(1e20f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TruncateToInt(-1e20f), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TruncateToInt(std::nanf("")), 0);
}

}  // namespace
}  // namespace vantrel::test
