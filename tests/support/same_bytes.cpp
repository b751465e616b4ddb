/*
 * Finds the first byte where two strings part and builds a failure message around that offset,
 * with escaped context from both. The folder comparison settles the names first and then runs the
 * byte comparison entry by entry, stopping at the first that differs. Both checks take the source
 * text of their arguments ahead of the values, the form GoogleTest's EXPECT_PRED_FORMAT2 calls.
 */
#include "tests/support/same_bytes.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vantrel::test {

namespace {

constexpr std::size_t kContext = 32;

// Bytes as C would write them, so line ends and control bytes show.
std::string Escaped(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        // Unsigned, or a byte such as 0xe9 could be sign-extended and print as ffffffe9.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else if (u < 0x20 || u >= 0x7f) {
            // Room for the backslash, the x, two digits and the terminator.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Around(std::string_view bytes, std::size_t at) {
    // For an offset of 100 the excerpt starts at 68 and shows 32 bytes before the bar and up to 32
    // after; for an offset of 10 it starts at 0, without leading dots.
    const std::size_t from = at > kContext ? at - kContext : 0;
    // SameBytes passes an offset no larger than either size, so from there this is reached just
    // for an empty string.
    if (from >= bytes.size()) return "(ends before it)";
    const std::string_view before = bytes.substr(from, at - from);
    const std::string_view after = at < bytes.size() ? bytes.substr(at, kContext) : std::string_view();
    return std::string(from > 0 ? "..." : "") + "\"" + Escaped(before) + "\" | \"" + Escaped(after) + "\"" +
           (at + kContext < bytes.size() ? "..." : "");
}

}  // namespace

testing::AssertionResult SameBytes(const char* expectedText, const char* actualText, std::string_view expected,
                                   std::string_view actual) {
    // std::mismatch gets no end for the second range, so the first is cut to the shorter length.
    const std::size_t common = std::min(expected.size(), actual.size());
    const std::size_t at =
        static_cast<std::size_t>(std::mismatch(expected.begin(), expected.begin() + common, actual.begin()).first -
                                 expected.begin());
    // Reaching the common length is not enough: "ab" and "abc" agree up to 2 and differ there by
    // size.
    if (at == common && expected.size() == actual.size()) return testing::AssertionSuccess();
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(expected.begin(), expected.begin() + at, '\n'));
    return testing::AssertionFailure()
           << expectedText << " and " << actualText << " differ at byte " << at << " (line " << line << ")\n"
           << "  sizes: " << expected.size() << " and " << actual.size() << "\n"
           << "  " << expectedText << ": " << Around(expected, at) << "\n"
           << "  " << actualText << ": " << Around(actual, at);
}

testing::AssertionResult SameContents(const char* expectedText, const char* actualText,
                                      const FolderContents& expected, const FolderContents& actual) {
    std::string onlyExpected, onlyActual;
    for (const auto& [name, bytes] : expected) {
        if (!actual.count(name)) onlyExpected += " " + name;
    }
    for (const auto& [name, bytes] : actual) {
        if (!expected.count(name)) onlyActual += " " + name;
    }
    if (!onlyExpected.empty() || !onlyActual.empty()) {
        return testing::AssertionFailure() << "only in " << expectedText << ":" << onlyExpected << "\n"
                                           << "only in " << actualText << ":" << onlyActual;
    }
    for (const auto& [name, bytes] : expected) {
        // The names matched above, so at() finds the entry.
        const testing::AssertionResult same = SameBytes(expectedText, actualText, bytes, actual.at(name));
        if (!same) return testing::AssertionFailure() << name << ": " << same.message();
    }
    return testing::AssertionSuccess();
}

}  // namespace vantrel::test
