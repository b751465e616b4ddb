// The reader's field parser: a fast path for plain integers, the common case
// in path files, inline; everything else through ParseFloatField.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/ipl_reader.h"

namespace vantrel::ipl_detail {

// Parses the field starting at `p` and running to the next comma or `end`,
// and returns where it stops (that comma, or `end`).
[[gnu::always_inline]] inline const char* ParseField(const char* p, const char* end, float& value) {
    const char* const start = p;
    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    const bool negative = p != end && *p == '-';
    p += negative;
    const char* const digits = p;
    std::uint32_t whole = 0;
    while (p != end && static_cast<unsigned char>(*p - '0') < 10 && p - digits < 9) {
        whole = whole * 10 + static_cast<unsigned>(*p - '0');
        ++p;
    }
    if (p != digits && (p == end || *p == ',')) {
        // Up to nine digits: exact as a double, so one rounding to float, as
        // the general parse gives.
        const double exact = whole;
        value = static_cast<float>(negative ? -exact : exact);
        return p;
    }
    const void* comma = std::memchr(p, ',', static_cast<std::size_t>(end - p));
    const char* const stop = comma ? static_cast<const char*>(comma) : end;
    value = ParseFloatField(std::string_view(start, static_cast<std::size_t>(stop - start)));
    return stop;
}

}  // namespace vantrel::ipl_detail
