// The reference reading, from the file grammar: lines as a text-mode read
// gives them, the section after the first "path" line, a header and twelve
// node lines per object, fields between commas. Every number is the exact
// value of its decimal text, rounded to a double and that to a float as a
// strtod read stored in a float rounds it, by the integer arithmetic of
// exact_binary.h; nothing here converts a number by a library call.
#include "tests/support/ipl_reference/ipl_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ipl_reference/exact_binary.h"

namespace vantrel::ipl_reference {

namespace {

// The white space strtod skips and Load trims, in the C locale.
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDecimalDigit(char c) { return '0' <= c && c <= '9'; }

// A decimal number as written: value = digits * 10^powerOfTen.
struct Decimal {
    bool present = false;
    bool minus = false;
    std::string digits;  // every digit before and after the point
    std::int64_t powerOfTen = 0;
};

// Far beyond any text's length, so a capped exponent still decides alike.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 50;

// The longest number at the start of `text`: white space, an optional sign,
// digits with at most one point and at least one digit, then an exponent
// only if "e" or "E" and an optional sign are followed by a digit.
Decimal ScanDecimal(std::string_view text) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    Decimal number;
    while (IsWhite(at(i))) ++i;
    if (at(i) == '+' || at(i) == '-') number.minus = text[i++] == '-';
    std::int64_t afterPoint = 0;
    while (IsDecimalDigit(at(i))) number.digits += text[i++];
    if (at(i) == '.') {
        for (++i; IsDecimalDigit(at(i)); ++i, ++afterPoint) number.digits += text[i];
    }
    if (number.digits.empty()) return {};
    number.present = true;
    if (at(i) == 'e' || at(i) == 'E') {
        std::size_t j = i + 1;
        bool belowOne = false;
        if (at(j) == '+' || at(j) == '-') belowOne = text[j++] == '-';
        std::int64_t written = 0;
        for (; IsDecimalDigit(at(j)); ++j) written = std::min(written * 10 + (text[j] - '0'), kExponentCap);
        number.powerOfTen = belowOne ? -written : written;
    }
    number.powerOfTen -= afterPoint;
    return number;
}

// Significant digits kept: more than any double, or midpoint of two doubles,
// between 10^-50 and 10^40 has. A longer text is cut there and a 1 put after
// the cut for the nonzero digits dropped: no double or midpoint lies between
// the cut value and the true one, so both round alike.
constexpr std::size_t kKeptDigits = 800;

float Saturated(bool negative) {
    return negative ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
}

float FloatOfDecimal(Decimal number) {
    if (!number.present) return 0.0f;
    const float zero = number.minus ? -0.0f : 0.0f;
    std::string& digits = number.digits;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return zero;
    digits.erase(0, first);
    const std::size_t last = digits.find_last_not_of('0');
    number.powerOfTen += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits.erase(last + 1);

    // 10^(n - 1 + exponent) <= value < 10^(n + exponent).
    const auto n = static_cast<std::int64_t>(digits.size());
    if (n - 1 + number.powerOfTen >= 40) return Saturated(number.minus);  // above every float
    if (n + number.powerOfTen <= -50) return zero;  // below half the smallest float
    if (digits.size() > kKeptDigits) {
        number.powerOfTen += static_cast<std::int64_t>(digits.size() - kKeptDigits - 1);
        digits.erase(kKeptDigits);
        digits += '1';
    }

    Fraction value;
    for (const char c : digits) value.numerator.multiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    const BigNat scale = BigNat::PowerOfTen(static_cast<int>(number.powerOfTen < 0 ? -number.powerOfTen : number.powerOfTen));
    if (number.powerOfTen >= 0) {
        value.numerator = value.numerator * scale;
    } else {
        value.denominator = scale;
    }
    // First the double a strtod read gives, then the float it is stored in.
    const BinaryValue asDouble = RoundToFormat(value, kBinary64);
    if (asDouble.overflow) return Saturated(number.minus);
    const BinaryValue asFloat = RoundToFormat(FractionOf(asDouble), kBinary32);
    if (asFloat.overflow) return Saturated(number.minus);
    return FloatOf(asFloat, number.minus);
}

// A float divided by 16, rounded to the nearest float (subnormals lose bits).
float Sixteenth(float value) {
    Fraction exact = FractionOf(MagnitudeOf(value));
    exact.denominator.multiplyAdd(16, 0);
    return FloatOf(RoundToFormat(exact, kBinary32), std::signbit(value));
}

// The progress count, a float: count + length, rounded to a float.
float AddToCount(float count, std::size_t length) {
    Fraction sum = FractionOf(MagnitudeOf(count));
    BigNat added(length);
    sum.numerator.add(added * sum.denominator);
    return FloatOf(RoundToFormat(sum, kBinary32), false);
}

// The progress position: the float count / 1000, rounded to a float, truncated.
int PositionOf(float count) {
    Fraction thousandth = FractionOf(MagnitudeOf(count));
    thousandth.denominator.multiplyAdd(1000, 0);
    return static_cast<int>(Floor(FractionOf(RoundToFormat(thousandth, kBinary32))).toUint64());
}

// The file's lines as a text-mode read gives them: each with its line break
// as one '\n' (the CR of a CR LF belongs to the break), the last one without
// a break if the file does not end with one.
std::vector<std::string> LinesAsRead(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        current += text[i];
        if (text[i] == '\n') {
            lines.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

char CharAt(const std::string& line, std::size_t index) { return index < line.size() ? line[index] : '\0'; }

std::string Trimmed(const std::string& line) {
    const std::size_t begin = std::find_if_not(line.begin(), line.end(), IsWhite) - line.begin();
    std::size_t end = line.size();
    while (end > begin && IsWhite(line[end - 1])) --end;
    return line.substr(begin, end - begin);
}

// Field k is the text between comma k - 1 and comma k (the line's start and
// end standing for the missing ones); a node takes the first twelve, and a
// line of fewer fields leaves the others as they were.
void ReadNodeLine(const std::string& line, PathNode& node) {
    std::vector<std::string> texts(1);
    for (const char c : line) {
        if (c == ',') {
            texts.emplace_back();
        } else {
            texts.back() += c;
        }
    }
    const std::size_t count = std::min<std::size_t>(texts.size(), PathNode::kFieldCount);
    for (std::size_t k = 0; k < count; ++k) {
        const auto index = static_cast<int>(k);
        const float value = ParseFloatField(texts[k]);
        const bool coordinate = index == kFieldX || index == kFieldY || index == kFieldZ;
        node.field(index) = coordinate ? Sixteenth(value) : value;
    }
}

ObjectType TypeOfHeader(char first) {
    switch (first) {
        case '0': return ObjectType::Ped;
        case '1': return ObjectType::Car;
        default: return ObjectType::Boat;
    }
}

}  // namespace

float ParseFloatField(std::string_view text) { return FloatOfDecimal(ScanDecimal(text)); }

ReadOutcome ReadPathSection(std::string_view text, PathNetwork& net, ReadRules rules,
                            ReadProgress* progress) {
    const bool loadRules = rules == ReadRules::Load;
    if (loadRules) {
        for (int g = 0; g <= net.objectCount && g < PathNetwork::kSlots; ++g) net.objects[g].nodes = {};
        net.objectCount = 0;
    }
    if (progress != nullptr) progress->SetProgressRange(static_cast<std::int16_t>(text.size() / 1000 % 65536));

    const std::vector<std::string> lines = LinesAsRead(text);
    const auto pathLine = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& line) { return line.rfind("path", 0) == 0; });
    ReadOutcome result;
    const int firstNumber = net.objectCount + 1;
    int number = firstNumber;  // the object the next header starts
    int linesOfObject = 0;     // header and node lines of it read so far
    float count = 0.0f;
    for (auto it = pathLine == lines.end() ? lines.end() : pathLine + 1; it != lines.end(); ++it) {
        const std::string taken = loadRules ? Trimmed(*it) : *it;
        if (loadRules && (taken.empty() || taken[0] == '#')) continue;
        if (taken[0] == 'e') break;
        if (number > PathNetwork::kCapacity) {
            // The network is full: a further complete object is only noted.
            if (++linesOfObject == 13) {
                result.truncated = true;
                break;
            }
            continue;
        }
        PathObject& object = net.objects[number];
        count = AddToCount(count, taken.size());
        if (linesOfObject == 0) {
            object.type = TypeOfHeader(taken[0]);
            object.nodes = {};
        } else if (CharAt(*it, 1) != '0') {
            ReadNodeLine(*it, object.nodes[static_cast<std::size_t>(linesOfObject - 1)]);
        }
        if (progress != nullptr) progress->SetProgressPosition(PositionOf(count));
        if (++linesOfObject == 13) {
            ++number;
            linesOfObject = 0;
        }
    }
    // The object the section ended inside is left out, its slot empty again.
    if (linesOfObject != 0 && number <= PathNetwork::kCapacity) net.objects[number].nodes = {};
    result.objectsRead = number - firstNumber;
    net.objectCount = firstNumber - 1 + result.objectsRead;
    return result;
}

}  // namespace vantrel::ipl_reference
