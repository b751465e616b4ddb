// The reader's scanning and field parsing. A node line of a path file is a
// few short decimals ("14157", "-800", "0.5") between commas: its line break
// and commas are found 64 characters at a time, so that the fields do not
// wait on one another, and each field is read eight characters at a time.
// Anything else goes to ParseFloatField, which defines the result.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/ipl_reader.h"

namespace vantrel::ipl_detail {

inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Eight characters as a word: character i in byte i (the low byte first).
[[gnu::always_inline]] inline std::uint64_t LoadEight(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The high bit of every byte of `word` that equals `c`, exactly: no carry
// crosses from one byte into the next.
[[gnu::always_inline]] inline std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) {
    const std::uint64_t v = word ^ (kEveryByte * c);
    const std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((v & low7) + low7) | v | low7);
}

// Bit i set when byte i of `highBits` (only high bits set) has its high bit.
[[gnu::always_inline]] inline std::uint64_t GatherHighBits(std::uint64_t highBits) {
    return ((highBits >> 7) * 0x0102040810204080ull) >> 56;
}

struct WindowMarks {
    std::uint64_t lineFeeds = 0;  // bit i: character i is '\n'
    std::uint64_t commas = 0;     // bit i: character i is ','
};

// Marks the line feeds and commas among the 64 characters at `p`, eight at
// a time in plain integers.
[[gnu::always_inline]] inline WindowMarks ScanWindowPortable(const char* p) {
    WindowMarks marks;
    for (int i = 0; i < 8; ++i) {
        const std::uint64_t word = LoadEight(p + 8 * i);
        marks.lineFeeds |= GatherHighBits(BytesEqual(word, '\n')) << (8 * i);
        marks.commas |= GatherHighBits(BytesEqual(word, ',')) << (8 * i);
    }
    return marks;
}

// The same marks, sixteen characters at a time where the processor can.
[[gnu::always_inline]] inline WindowMarks ScanWindow(const char* p) {
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i comma = _mm_set1_epi8(',');
    WindowMarks marks;
    for (int i = 0; i < 4; ++i) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const auto lineFeeds = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, lineFeed)));
        const auto commas = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, comma)));
        marks.lineFeeds |= std::uint64_t{lineFeeds} << (16 * i);
        marks.commas |= std::uint64_t{commas} << (16 * i);
    }
    return marks;
#else
    return ScanWindowPortable(p);
#endif
}

// How many of the word's characters, from the first, are digits (8 if all).
// A byte's borrow or carry only reaches the bytes after it, so the first
// non-digit is found exactly; what follows it does not matter.
[[gnu::always_inline]] inline int LeadingDigits(std::uint64_t word) {
    const std::uint64_t below = word - 0x3030303030303030ull;  // high bit: byte < '0'
    const std::uint64_t above = word + 0x4646464646464646ull;  // high bit: byte > '9'
    const std::uint64_t nonDigit = (below | above) & kHighBits;
    return nonDigit == 0 ? 8 : std::countr_zero(nonDigit) >> 3;
}

// The value of the word's first `count` characters (1 to 8, all digits).
[[gnu::always_inline]] inline std::uint32_t DigitsValue(std::uint64_t word, int count) {
    // Drop the characters after the digits and put the digits in the top
    // bytes, so the leading bytes are zeros, then combine pairs, fours, eights.
    std::uint64_t v = ((word & 0x0F0F0F0F0F0F0F0Full) << (8 * (8 - count)));
    v = (v * 2561) >> 8;                                          // 10 * 2^8 + 1
    v = ((v & 0x00FF00FF00FF00FFull) * 6553601) >> 16;            // 100 * 2^16 + 1
    v = ((v & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32;  // 10000 * 2^32 + 1
    return static_cast<std::uint32_t>(v);
}

// 1 for the blank and the tab, the characters a field may start with.
inline constexpr auto kBlank = [] {
    struct Table {
        unsigned char of[256] = {};
    } table;
    table.of[static_cast<unsigned char>(' ')] = 1;
    table.of[static_cast<unsigned char>('\t')] = 1;
    return table;
}();

// The common field: one blank or tab, a minus, then digits, a point and
// digits filling the field [start, stop). Gives false for anything else.
// The 32 characters from `start` must lie within the buffer; the character
// at `stop` is a comma or the line break, so no step passes it.
[[gnu::always_inline]] inline bool ParseShortField(const char* start, const char* stop, float& value) {
    const char* p = start + kBlank.of[static_cast<unsigned char>(*start)];
    const bool negative = *p == '-';
    p += negative;
    const std::ptrdiff_t length = stop - p;
    const auto digit = static_cast<unsigned char>(*p - '0');
    if (length == 1 && digit < 10) {
        // The commonest field of all: one digit.
        const auto exact = static_cast<float>(digit);
        value = negative ? -exact : exact;
        return true;
    }
    const std::uint64_t word = LoadEight(p);
    const int whole = LeadingDigits(word);
    if (whole == length && whole != 0) {
        // At most eight digits: the float nearest to the integer is the one
        // nearest to its exact double.
        const float exact = static_cast<float>(DigitsValue(word, whole));
        value = negative ? -exact : exact;
        return true;
    }
    if (whole != 0 && length <= 15 && p[whole] == '.') {
        // At most fourteen digits, exact in a double, as is their power of
        // ten, so the one division is the correctly rounded double of the
        // decimal, which is what the general parse makes of it before
        // narrowing.
        const std::uint64_t fraction = LoadEight(p + whole + 1);
        const int decimals = LeadingDigits(fraction);
        if (whole + 1 + decimals == length) {
            double exact = DigitsValue(word, whole);
            if (decimals != 0) {
                exact = (exact * kExactPowersOfTen[decimals] + DigitsValue(fraction, decimals)) /
                        kExactPowersOfTen[decimals];
            }
            value = static_cast<float>(negative ? -exact : exact);
            return true;
        }
    }
    return false;
}

// The value of the field text [start, stop), as ParseFloatField gives it.
// Characters up to `bufferEnd` may be looked at; only the field's count.
[[gnu::always_inline]] inline float ParseFieldText(const char* start, const char* stop,
                                                   const char* bufferEnd) {
    float value;
    if (bufferEnd - start >= 32 && ParseShortField(start, stop, value)) return value;
    return ParseFloatField(std::string_view(start, static_cast<std::size_t>(stop - start)));
}

}  // namespace vantrel::ipl_detail
