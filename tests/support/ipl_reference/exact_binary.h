// Exact arithmetic for the reference reader and writer: unbounded natural
// numbers, fractions of them, and rounding a fraction to the nearest value of
// a binary floating-point format (ties to even) by long division. Slow and
// plain on purpose: every result is an integer computation one can follow by
// hand, with no floating-point operation of the machine in between.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vantrel::ipl_reference {

// Up to 160 limbs held in place (the largest number the reference makes has
// about 3,000 bits); copies take only the limbs in use. Held in place, not on
// the heap, because the reference makes millions of short-lived numbers.
class Limbs {
public:
    static constexpr std::size_t kCapacity = 160;
    Limbs() = default;
    Limbs(const Limbs& other) : size_(other.size_) { std::copy_n(other.data_, size_, data_); }
    Limbs& operator=(const Limbs& other) {
        size_ = other.size_;
        std::copy_n(other.data_, size_, data_);
        return *this;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint32_t& operator[](std::size_t i) { return data_[i]; }
    std::uint32_t operator[](std::size_t i) const { return data_[i]; }
    std::uint32_t back() const { return data_[size_ - 1]; }
    std::uint32_t* begin() { return data_; }
    std::uint32_t* end() { return data_ + size_; }
    void pop_back() { --size_; }
    void push_back(std::uint32_t limb) {
        resize(size_ + 1);
        data_[size_ - 1] = limb;
    }
    // Grows with zero limbs or drops the top ones.
    void resize(std::size_t size) {
        if (size > kCapacity) throw std::length_error("ipl_reference::BigNat: number too large");
        std::fill(data_ + std::min(size_, size), data_ + size, 0u);
        size_ = size;
    }
    // Adds `count` zero limbs at the bottom, or drops the lowest `count`.
    void insertLow(std::size_t count) {
        resize(size_ + count);
        std::copy_backward(data_, data_ + size_ - count, data_ + size_);
        std::fill_n(data_, count, 0u);
    }
    void eraseLow(std::size_t count) {
        count = std::min(count, size_);
        std::copy(data_ + count, data_ + size_, data_);
        size_ -= count;
    }

private:
    std::uint32_t data_[kCapacity];
    std::size_t size_ = 0;
};

// A natural number, 32 bits to a limb, the lowest limb first and no zero
// limb at the top (zero has no limbs).
class BigNat {
public:
    BigNat() = default;
    explicit BigNat(std::uint64_t value);

    static BigNat PowerOfTen(int exponent);

    bool isZero() const { return limbs_.empty(); }
    int bitLength() const;

    // this = this * factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend);
    void add(const BigNat& other);
    void shiftLeft(int bits);
    void shiftRight(int bits);   // this = floor(this / 2^bits)
    void keepLowBits(int bits);  // this = this mod 2^bits
    // k when this is 2^k, otherwise -1.
    int powerOfTwo() const;
    void setBit(int index);
    // this -= other; other must not be larger.
    void subtract(const BigNat& other);
    // this /= divisor; returns the remainder.
    std::uint32_t divideSmall(std::uint32_t divisor);

    // The value, which must be below 2^64.
    std::uint64_t toUint64() const;
    // Written in decimal, "0" for zero.
    std::string decimal() const;

    friend int Compare(const BigNat& a, const BigNat& b);
    friend BigNat operator*(const BigNat& a, const BigNat& b);

private:
    void trim();
    Limbs limbs_;
};

BigNat Shifted(BigNat value, int bits);

// quotient = floor(a / b), remainder = a - quotient * b; b must not be zero.
void DivideWithRemainder(const BigNat& a, const BigNat& b, BigNat& quotient, BigNat& remainder);

// A non-negative rational number.
struct Fraction {
    BigNat numerator;
    BigNat denominator{1};
};

// A binary floating-point format: `precision` bits of significand, quanta no
// finer than 2^minQuantumExponent (where the subnormals end), and every value
// from 2^overflowExponent up too large for it.
struct BinaryFormat {
    int precision;
    int minQuantumExponent;
    int overflowExponent;
};
inline constexpr BinaryFormat kBinary32{24, -149, 128};
inline constexpr BinaryFormat kBinary64{53, -1074, 1024};

// A value of such a format: significand * 2^exponent, or too large for it.
struct BinaryValue {
    std::uint64_t significand = 0;
    int exponent = 0;
    bool overflow = false;
};

// The value of `format` nearest to `value`, ties to the even significand; a
// value that rounds to 2^overflowExponent or beyond is an overflow.
BinaryValue RoundToFormat(const Fraction& value, const BinaryFormat& format);

Fraction FractionOf(const BinaryValue& value);

// A finite float's magnitude, and the float of a magnitude of kBinary32
// (which must not be an overflow) with the sign given.
BinaryValue MagnitudeOf(float value);
float FloatOf(const BinaryValue& magnitude, bool negative);

// floor(value) of a fraction.
BigNat Floor(const Fraction& value);

}  // namespace vantrel::ipl_reference
