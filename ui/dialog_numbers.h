// Numbers as the node editor's boxes and lists show and take them. No window
// system and no locale: the same text under every locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// "%d".
std::string FormatInt(std::int32_t value);
// "%.*g" at precision 6, the way a real box shows a float.
std::string FormatReal(float value);
// "%.<decimals>f", the way the node list shows a field.
std::string FormatFixed(float value, int decimals);

// An integer box: leading blanks skipped, then an optional sign and at least
// one digit; whatever follows is ignored. Out-of-range values saturate.
std::optional<std::int32_t> TakeIntBox(std::string_view text);

// A real box: leading blanks skipped, then a decimal number with optional
// sign, fraction and exponent, narrowed to a float; whatever follows is
// ignored. Nothing is taken when there is no number or when the number does
// not fit a finite float (infinity and NaN never reach the network).
std::optional<float> TakeRealBox(std::string_view text);

// The optionally signed integer at the start of a text after leading blanks,
// or 0 when there is none (list column widths, the object list's ID column).
std::int32_t LeadingInt(std::string_view text);

// A float field as a whole number, truncated toward zero and held inside the
// 32-bit range (NaN gives 0).
std::int32_t TruncateToInt(float value);

}  // namespace vantrel
