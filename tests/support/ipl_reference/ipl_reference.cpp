// The reference reading: simple enough to check by eye, slow on purpose.
#include "tests/support/ipl_reference/ipl_reference.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace vantrel::ipl_reference {

namespace {

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr float kFloatMax = std::numeric_limits<float>::max();

float NarrowToFloat(double value) {
    if (value > kFloatMax) return kFloatMax;
    if (value < -kFloatMax) return -kFloatMax;
    return static_cast<float>(value);
}

// Whether a number too far out for a double is too big (true) or too small:
// the decimal order of its first significant digit plus its exponent.
bool DigitsOverflow(const char* p, const char* end) {
    std::int64_t order = 0;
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
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        }
        if (negative) exponent = -exponent;
    }
    return order + exponent > 0;
}

struct Line {
    std::string_view text;  // without its line break
    bool hasBreak = false;
    std::size_t readLength() const { return text.size() + (hasBreak ? 1 : 0); }
    char at(std::size_t index) const {
        if (index < text.size()) return text[index];
        if (index == text.size() && hasBreak) return '\n';
        return '\0';
    }
};

bool NextLine(std::string_view& rest, Line& line) {
    if (rest.empty()) return false;
    const std::size_t lf = rest.find('\n');
    if (lf == std::string_view::npos) {
        line = {rest, false};
        rest = {};
        return true;
    }
    std::size_t end = lf;
    if (end > 0 && rest[end - 1] == '\r') --end;
    line = {rest.substr(0, end), true};
    rest.remove_prefix(lf + 1);
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

ObjectType HeaderType(char first) {
    if (first == '0') return ObjectType::Ped;
    if (first == '1') return ObjectType::Car;
    return ObjectType::Boat;
}

void ParseNodeLine(std::string_view text, PathNode& node) {
    for (int field = 0; field < PathNode::kFieldCount; ++field) {
        const std::size_t comma = text.find(',');
        node.field(field) = ParseFloatField(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    node.x /= 16.0f;
    node.y /= 16.0f;
    node.z /= 16.0f;
}

}  // namespace

float ParseFloatField(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && IsSpace(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end) return 0.0f;
    if (!IsDigit(*p) && !(*p == '.' && p + 1 != end && IsDigit(p[1]))) return 0.0f;
    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (DigitsOverflow(p, end)) return negative ? -kFloatMax : kFloatMax;
        return negative ? -0.0f : 0.0f;
    }
    if (result.ec != std::errc()) return 0.0f;
    return NarrowToFloat(negative ? -value : value);
}

ReadOutcome ReadPathSection(std::string_view text, PathNetwork& net, ReadRules rules,
                            ReadProgress* progress) {
    const bool load = rules == ReadRules::Load;
    if (load) ClearNetwork(net);
    if (progress) {
        progress->SetProgressRange(
            static_cast<std::int16_t>(static_cast<std::uint16_t>((text.size() / 1000) & 0xFFFFu)));
    }
    ReadOutcome outcome;
    std::string_view rest = text;
    Line line;
    bool inSection = false;
    while (NextLine(rest, line)) {
        if (line.text.substr(0, 4) == "path") {
            inSection = true;
            break;
        }
    }
    int number = net.objectCount + 1;
    if (inSection) {
        float progressCount = 0.0f;
        int lineCounter = 0;
        PathObject overflow;
        while (NextLine(rest, line)) {
            std::string_view taken = line.text;
            if (load) {
                taken = Trim(line.text);
                if (taken.empty() || taken.front() == '#') continue;
            }
            const char first = load ? taken.front() : line.at(0);
            if (first == 'e') break;
            const bool full = number > PathNetwork::kCapacity;
            PathObject& object = full ? overflow : net.objects[number];
            if (!full) progressCount += static_cast<float>(load ? taken.size() : line.readLength());
            if (lineCounter == 0) {
                object.type = HeaderType(first);
                object.nodes.fill(PathNode{});
            } else if (!full && line.at(1) != '0') {
                ParseNodeLine(line.text, object.nodes[lineCounter - 1]);
            }
            if (!full && progress) progress->SetProgressPosition(static_cast<int>(progressCount / 1000.0f));
            if (++lineCounter == 13) {
                lineCounter = 0;
                if (full) {
                    outcome.truncated = true;
                    break;
                }
                ++outcome.objectsRead;
                ++number;
            }
        }
        if (lineCounter != 0 && number <= PathNetwork::kCapacity) net.objects[number].nodes.fill(PathNode{});
    }
    net.objectCount = number - 1;
    return outcome;
}

}  // namespace vantrel::ipl_reference
