// Schoolbook arithmetic on 32-bit limbs; the rounding works from the
// definition: find the binade, divide out the quantum, compare the remainder
// with half a quantum.
#include "tests/support/ipl_reference/exact_binary.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

namespace vantrel::ipl_reference {

// Splits off the low 32 bits first, so 2^32 becomes the limbs 0, 1; zero pushes nothing, which is
// how isZero knows it.
BigNat::BigNat(std::uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

BigNat BigNat::PowerOfTen(int exponent) {
    BigNat result(1);
    for (int i = 0; i < exponent; ++i) result.multiplyAdd(10, 0);
    return result;
}

// bitLength, Compare and isZero take the limb count as a measure of the number, so an operation
// that can leave zero limbs on top must end here.
void BigNat::trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int BigNat::bitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
}

void BigNat::multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        // Cannot overflow: at most (2^32 - 1)^2 + (2^32 - 1), which is below 2^64, and the high
        // half fits the next carry.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
}

void BigNat::add(const BigNat& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size());
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t sum = std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0u) + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
}

void BigNat::shiftLeft(int bits) {
    if (isZero()) return;
    limbs_.insertLow(static_cast<std::size_t>(bits / 32));
    const int within = bits % 32;
    // Shifting a 32-bit limb by 32 - 0 bits would be undefined, so a shift by whole limbs stops
    // here.
    if (within == 0) return;
    std::uint32_t carried = 0;  // the bits pushed out of the limb below
    for (std::uint32_t& limb : limbs_) {
        const std::uint32_t out = limb >> (32 - within);
        limb = (limb << within) | carried;
        carried = out;
    }
    if (carried != 0) limbs_.push_back(carried);
}

void BigNat::shiftRight(int bits) {
    const auto whole = static_cast<std::size_t>(bits / 32);
    limbs_.eraseLow(whole);
    const int within = bits % 32;
    if (within != 0) {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            // Going upwards, limb i + 1 is still unshifted when its low bits are taken.
            const std::uint32_t above = i + 1 < limbs_.size() ? limbs_[i + 1] : 0u;
            limbs_[i] = (limbs_[i] >> within) | (above << (32 - within));
        }
    }
    trim();
}

void BigNat::keepLowBits(int bits) {
    const auto whole = static_cast<std::size_t>(bits / 32);
    if (limbs_.size() <= whole) return;
    limbs_.resize(whole + 1);
    // When bits is a multiple of 32 the mask is 0, so this limb is cleared and trim drops it.
    limbs_[whole] &= (1u << (bits % 32)) - 1u;
    trim();
}

int BigNat::powerOfTwo() const {
    if (isZero() || !std::has_single_bit(limbs_.back())) return -1;
    for (std::size_t i = 0; i + 1 < limbs_.size(); ++i) {
        if (limbs_[i] != 0) return -1;
    }
    return bitLength() - 1;
}

void BigNat::setBit(int index) {
    const auto limb = static_cast<std::size_t>(index / 32);
    if (limbs_.size() <= limb) limbs_.resize(limb + 1);
    limbs_[limb] |= 1u << (index % 32);
}

void BigNat::subtract(const BigNat& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
        if (i < other.limbs_.size()) difference -= other.limbs_[i];
        // A negative difference borrows 2^32 from the next limb: 0 - 1 stores 0xFFFFFFFF with
        // borrow 1. A borrow left after the top limb is lost, which is why other must not be
        // larger.
        borrow = difference < 0 ? 1 : 0;
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
}

std::uint32_t BigNat::divideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        // remainder is below divisor, so the quotient of this two-limb value fits one limb.
        const std::uint64_t current = (remainder << 32) | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
}

std::uint64_t BigNat::toUint64() const {
    std::uint64_t value = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) value = (value << 32) | limbs_[i];
    return value;
}

std::string BigNat::decimal() const {
    if (isZero()) return "0";
    BigNat rest = *this;
    std::string reversed;
    while (!rest.isZero()) reversed += static_cast<char>('0' + rest.divideSmall(10));
    return std::string(reversed.rbegin(), reversed.rend());
}

int Compare(const BigNat& a, const BigNat& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

BigNat operator*(const BigNat& a, const BigNat& b) {
    BigNat product;
    product.limbs_.resize(a.limbs_.size() + b.limbs_.size());
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            const std::uint64_t sum = std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
            product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        // Earlier rows reached only limb i + b.size() - 1, so this one is still zero and can be
        // assigned, not added to.
        product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.trim();
    return product;
}

BigNat Shifted(BigNat value, int bits) {
    value.shiftLeft(bits);
    return value;
}

void DivideWithRemainder(const BigNat& a, const BigNat& b, BigNat& quotient, BigNat& remainder) {
    remainder = a;
    const int power = b.powerOfTwo();
    if (power >= 0) {
        // By 2^power: the bits above it and the bits below it.
        quotient = a;
        quotient.shiftRight(power);
        remainder.keepLowBits(power);
        return;
    }
    // Otherwise one quotient bit at a time, from the highest place b fits into a.
    quotient = BigNat();
    // No quotient bit can be above this place. For 7 / 3 it is 3 - 2 = 1: 6 fits and leaves 1,
    // then 3 does not fit, so the quotient is binary 10 and the remainder 1.
    int place = a.bitLength() - b.bitLength();
    if (place < 0) return;
    BigNat part = Shifted(b, place);
    for (; place >= 0; --place, part.shiftRight(1)) {
        if (Compare(part, remainder) <= 0) {
            remainder.subtract(part);
            quotient.setBit(place);
        }
    }
}

BinaryValue RoundToFormat(const Fraction& value, const BinaryFormat& format) {
    const BigNat& n = value.numerator;
    const BigNat& d = value.denominator;
    if (n.isZero()) return {};
    // The binade: 2^k <= n / d < 2^(k + 1).
    int k = n.bitLength() - d.bitLength();
    // The bit lengths put n / d strictly between 2^(k - 1) and 2^(k + 1), so one comparison
    // settles k. For 1 / 3, k starts at 1 - 2 = -1, and 1/3 < 1/2 lowers it to -2.
    const bool below = k >= 0 ? Compare(n, Shifted(d, k)) < 0 : Compare(Shifted(n, -k), d) < 0;
    if (below) --k;
    // The quantum of that binade, never finer than the format's finest.
    const int quantum = std::max(k - (format.precision - 1), format.minQuantumExponent);
    // n / d = (a / b) quanta.
    const BigNat a = Shifted(n, std::max(0, -quantum));
    const BigNat b = Shifted(d, std::max(0, quantum));
    BigNat whole;
    BigNat rest;
    DivideWithRemainder(a, b, whole, rest);
    // whole is below 2^precision, because quantum is at least k - (precision - 1), so it fits 64
    // bits for both formats.
    BinaryValue result{whole.toUint64(), quantum, false};
    const int half = Compare(Shifted(rest, 1), b);  // rest against half a quantum
    // Ties go to the even significand. In kBinary32, 2^24 + 1 is 2^23 and a half quanta of 2 and
    // stays at 2^23; 2^24 + 3 is 2^23 + 1 and a half, and goes up.
    if (half > 0 || (half == 0 && result.significand % 2 == 1)) ++result.significand;
    // Rounding up can carry into one bit too many; the significand is then a power of two, so
    // halving it is exact.
    if (result.significand == std::uint64_t{1} << format.precision) {
        result.significand /= 2;
        ++result.exponent;
    }
    // Tested after rounding, which can itself reach the limit. The largest float gives 24 + 104 =
    // 128, not above 128; rounded up to 2^128 it gives 24 + 105 = 129.
    result.overflow = static_cast<int>(std::bit_width(result.significand)) + result.exponent > format.overflowExponent;
    return result;
}

Fraction FractionOf(const BinaryValue& value) {
    return {Shifted(BigNat(value.significand), std::max(0, value.exponent)),
            Shifted(BigNat(1), std::max(0, -value.exponent))};
}

BinaryValue MagnitudeOf(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t biased = (bits >> 23) & 0xFFu;
    const std::uint32_t stored = bits & 0x7FFFFFu;
    if (biased == 0) return {stored, -149, false};  // zero and the subnormals
    // Puts back the leading 1 that normal floats do not store; 1.0f has biased 127 and gives 2^23
    // * 2^-23.
    return {stored | (1u << 23), static_cast<int>(biased) - 150, false};
}

float FloatOf(const BinaryValue& magnitude, bool negative) {
    std::uint64_t significand = magnitude.significand;
    int exponent = magnitude.exponent;
    while (significand >= (1u << 24)) {
        significand /= 2;
        ++exponent;
    }
    // Doubles until the leading bit reaches bit 23 or the exponent its lowest value: 1 * 2^0
    // becomes 2^23 * 2^-23, while 1 * 2^-149 stays a subnormal. Zero would never get there, so it
    // is left out.
    while (significand != 0 && significand < (1u << 23) && exponent > -149) {
        significand *= 2;
        --exponent;
    }
    std::uint32_t bits = 0;
    if (significand >= (1u << 23)) {
        bits = (static_cast<std::uint32_t>(exponent + 150) << 23) |
               static_cast<std::uint32_t>(significand - (1u << 23));
    } else {
        bits = static_cast<std::uint32_t>(significand);  // a subnormal or zero
    }
    // Applied to zero as well, which gives -0.0f.
    if (negative) bits |= 0x80000000u;
    return std::bit_cast<float>(bits);
}

BigNat Floor(const Fraction& value) {
    BigNat whole;
    BigNat rest;
    DivideWithRemainder(value.numerator, value.denominator, whole, rest);
    return whole;
}

}  // namespace vantrel::ipl_reference
