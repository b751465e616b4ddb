// The reference's exact arithmetic against the machine's own: what the
// oracle rounds, floors and writes by long division must be what IEEE
// arithmetic and the integer types give wherever both can be had, so that a
// disagreement with the product points at the product.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/support/ipl_reference/exact_binary.h"
#include "tools/random/splitmix64.h"

namespace vantrel::test {
namespace {

using ipl_reference::BigNat;
using ipl_reference::BinaryValue;
using ipl_reference::Fraction;
using ipl_reference::FractionOf;
using ipl_reference::kBinary32;
using ipl_reference::kBinary64;
using ipl_reference::RoundToFormat;

// A finite double's magnitude as significand * 2^exponent.
BinaryValue MagnitudeOfDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t stored = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return {stored, -1074, false};
    return {stored | (std::uint64_t{1} << 52), biased - 1075, false};
}

// The oracle's float, or its overflow, is the machine's float or infinity.
testing::AssertionResult SameAsMachine(const BinaryValue& rounded, float machine) {
    if (rounded.overflow != std::isinf(machine)) return testing::AssertionFailure() << "overflow differs";
    if (rounded.overflow) return testing::AssertionSuccess();
    const float oracle = ipl_reference::FloatOf(rounded, false);
    if (std::bit_cast<std::uint32_t>(oracle) == std::bit_cast<std::uint32_t>(machine)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "oracle " << oracle << ", machine " << machine;
}

TEST(ExactBinary, RoundsADoubleToTheFloatTheMachineNarrowsItTo) {
    SplitMix64 random(31);
    for (int i = 0; i < 20000; ++i) {
        // Doubles from far below the subnormal floats to beyond the largest.
        const auto exponent = static_cast<std::uint64_t>(1023 - 160 + random.below(300));
        const double d = std::bit_cast<double>((exponent << 52) | (random.next() >> 12));
        ASSERT_TRUE(SameAsMachine(RoundToFormat(FractionOf(MagnitudeOfDouble(d)), kBinary32),
                                  static_cast<float>(d)))
            << d;
    }
}

TEST(ExactBinary, RoundsAQuotientToTheDoubleTheMachineDivides) {
    SplitMix64 random(32);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t a = random.next() >> random.below(64);
        const std::uint64_t b = (random.next() >> random.below(64)) | 1;
        // Both below 2^53, so the machine's one division rounds once.
        const std::uint64_t x = a >> 11;
        const std::uint64_t y = b >> 11 | 1;
        const BinaryValue q = RoundToFormat(Fraction{BigNat(x), BigNat(y)}, kBinary64);
        const double machine = static_cast<double>(x) / static_cast<double>(y);
        ASSERT_EQ(std::ldexp(static_cast<double>(q.significand), q.exponent), machine) << x << " / " << y;
    }
}

TEST(ExactBinary, TimesTenRoundedIsTheMachinesFloatProduct) {
    SplitMix64 random(33);
    for (int i = 0; i < 20000; ++i) {
        const float f = std::fabs(std::bit_cast<float>(static_cast<std::uint32_t>(random.next())));
        if (!std::isfinite(f)) continue;
        Fraction product = FractionOf(ipl_reference::MagnitudeOf(f));
        product.numerator.multiplyAdd(10, 0);
        ASSERT_TRUE(SameAsMachine(RoundToFormat(product, kBinary32), f * 10.0f)) << f;
    }
}

TEST(ExactBinary, IntegersAgreeWithTheBuiltInOnes) {
    SplitMix64 random(34);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t a = random.next() >> random.below(64);
        const std::uint64_t b = (random.next() >> random.below(64)) | 1;
        ASSERT_EQ(BigNat(a).decimal(), std::to_string(a));
        BigNat quotient;
        BigNat remainder;
        ipl_reference::DivideWithRemainder(BigNat(a), BigNat(b), quotient, remainder);
        ASSERT_EQ(quotient.toUint64(), a / b);
        ASSERT_EQ(remainder.toUint64(), a % b);
        const std::uint32_t small = static_cast<std::uint32_t>(b) | 1;
        BigNat divided(a);
        ASSERT_EQ(divided.divideSmall(small), a % small);
        ASSERT_EQ(divided.toUint64(), a / small);
    }
    // Beyond 64 bits: the largest float's whole value, 2^128 - 2^104.
    BigNat top(1);
    top.shiftLeft(128);
    BigNat low(1);
    low.shiftLeft(104);
    top.subtract(low);
    EXPECT_EQ(top.decimal(), "340282346638528859811704183484516925440");
    EXPECT_EQ(BigNat::PowerOfTen(30).decimal(), "1" + std::string(30, '0'));
}

}  // namespace
}  // namespace vantrel::test
