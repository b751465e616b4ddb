#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/ipl_reader.h"

namespace vantrel::test {
namespace {

constexpr float kMax = std::numeric_limits<float>::max();

struct NumberCase {
    const char* text;
    float expected;
};

class ParseFloatFieldTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseFloatFieldTest, ReadsTheDecimalGrammarOnly) {
    const NumberCase& c = GetParam();
    const float got = ParseFloatField(c.text);
    EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
    EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFloatFieldTest,
    testing::Values(NumberCase{"1600", 1600.0f}, NumberCase{" -800", -800.0f},
                    NumberCase{"\t 160", 160.0f}, NumberCase{"+7", 7.0f},
                    NumberCase{"12.5", 12.5f}, NumberCase{".5", 0.5f}, NumberCase{"3.", 3.0f},
                    NumberCase{"-0.0625", -0.0625f}, NumberCase{"1e3", 1000.0f},
                    NumberCase{"1.5E-2", 0.015f}, NumberCase{"2e", 2.0f},
                    NumberCase{"2e+", 2.0f}, NumberCase{"5\r\n", 5.0f},
                    NumberCase{"42abc", 42.0f}, NumberCase{"1,5", 1.0f},
                    NumberCase{"3.25.7", 3.25f}, NumberCase{"", 0.0f}, NumberCase{"   ", 0.0f},
                    NumberCase{"abc", 0.0f}, NumberCase{".", 0.0f}, NumberCase{"-", 0.0f},
                    NumberCase{"--5", 0.0f}, NumberCase{"+-5", 0.0f}, NumberCase{"-0", -0.0f},
                    // Not numbers here, whatever strtod would make of them.
                    NumberCase{"0x1A", 0.0f}, NumberCase{"inf", 0.0f},
                    NumberCase{"-infinity", 0.0f}, NumberCase{"nan", 0.0f},
                    NumberCase{"NAN(1)", 0.0f},
                    // Rounded to the nearest float through a double.
                    NumberCase{"0.1", 0.1f}, NumberCase{"16777217", 16777216.0f},
                    NumberCase{"123456789012345678901234567890", 1.2345679e29f},
                    NumberCase{"0.000000000000000000000000000001", 1e-30f},
                    // Beyond the float range: the largest finite float, or 0.
                    NumberCase{"1e39", kMax}, NumberCase{"-1e39", -kMax},
                    NumberCase{"1e400", kMax}, NumberCase{"-1e99999999999999999999", -kMax},
                    NumberCase{"1e-50", 0.0f}, NumberCase{"-1e-400", -0.0f},
                    NumberCase{"0.0000001e-400", 0.0f}, NumberCase{"0e999999", 0.0f}));

TEST(ParseFloatField, DoesNotDependOnTheLocale) {
    // The suite runs again under a decimal-comma locale; the point stays the point.
    EXPECT_EQ(ParseFloatField("0.5"), 0.5f);
    EXPECT_EQ(ParseFloatField("123.456e1"), 1234.56f);
}

TEST(ParseFloatField, ReadsAFieldOfAnyLength) {
    EXPECT_EQ(ParseFloatField(std::string(500, ' ') + "12"), 12.0f);
    EXPECT_EQ(ParseFloatField(std::string(300, '0') + "7.25"), 7.25f);
    EXPECT_EQ(ParseFloatField("1." + std::string(300, '0') + "1"), 1.0f);
}

// Leading or trailing zeros shift a number's order as far as its exponent
// does, so a long mantissa is weighed against the whole exponent, however
// many digits either has: 10^999999 is beyond the floats, 10^-1000000 below.
TEST(ParseFloatField, WeighsALongMantissaAgainstTheWholeExponent) {
    const std::string zeros(2000000, '0');
    EXPECT_EQ(ParseFloatField("0." + zeros + "1e3000000"), kMax);
    EXPECT_EQ(ParseFloatField("-0." + zeros + "1e+3000000"), -kMax);
    const float tiny = ParseFloatField("1" + zeros + "e-3000000");
    EXPECT_EQ(tiny, 0.0f);
    EXPECT_FALSE(std::signbit(tiny));
    const float negativeTiny = ParseFloatField("-1" + zeros + ".5e-3000000");
    EXPECT_EQ(negativeTiny, 0.0f);
    EXPECT_TRUE(std::signbit(negativeTiny));
}

}  // namespace
}  // namespace vantrel::test
