// The reference writing: the file's lines from the format, every field's
// text from the exact value of its float. A whole part is the floor of that
// value written in decimal; each decimal of a coordinate is the floor of the
// float reached by multiplying by ten exactly and rounding to the nearest
// float, as a 32-bit multiplication does, by the integer arithmetic of
// exact_binary.h.
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/support/ipl_reference/exact_binary.h"
#include "tests/support/ipl_reference/ipl_reference.h"

namespace vantrel::ipl_reference {

namespace {

constexpr std::uint32_t kSignBit = 0x80000000u;

bool SignOf(float value) { return (std::bit_cast<std::uint32_t>(value) & kSignBit) != 0; }

// Below zero: the sign set and the value not a zero.
bool BelowZero(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return (bits & kSignBit) != 0 && (bits & ~kSignBit) != 0;
}

// What the writer makes of a value that is no finite number: NaN is written
// as 0, an infinity as the largest finite float of its sign.
float Finite(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if ((bits & 0x7F800000u) != 0x7F800000u) return value;
    if ((bits & 0x007FFFFFu) != 0) return 0.0f;
    return SignOf(value) ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
}

BigNat WholePart(const BinaryValue& magnitude) { return Floor(FractionOf(magnitude)); }

// The magnitude times `factor`, rounded to the nearest float.
BinaryValue TimesRounded(const BinaryValue& magnitude, std::uint32_t factor) {
    Fraction product = FractionOf(magnitude);
    product.numerator.multiplyAdd(factor, 0);
    return RoundToFormat(product, kBinary32);
}

// An integer field: the value truncated toward zero, "-" only before a
// nonzero whole part.
std::string IntegerText(float value) {
    const float v = Finite(value);
    const BigNat whole = WholePart(MagnitudeOf(v));
    return (BelowZero(v) && !whole.isZero() ? "-" : "") + whole.decimal();
}

// Up to three decimals, truncated, each from the float ten times the last.
std::string CoordinateText(float value) {
    const float v = Finite(value);
    BinaryValue f = MagnitudeOf(v);
    std::string text = (BelowZero(v) ? "-" : "") + WholePart(f).decimal();
    std::string decimals;
    bool infinite = false;  // a product beyond the floats stays infinite, its digits 0
    for (int step = 0; step < 3; ++step) {
        if (!infinite) {
            f = TimesRounded(f, 10);
            infinite = f.overflow;
        }
        decimals += infinite ? '0' : static_cast<char>('0' + WholePart(f).divideSmall(10));
    }
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    if (!decimals.empty()) text += "." + decimals;
    return text;
}

// A position field as the file holds it: its 16-fold, a float multiplication
// that overflows to an infinity.
std::string FileCoordinateText(float value) {
    const float v = Finite(value);
    const BinaryValue sixteenfold = TimesRounded(MagnitudeOf(v), 16);
    if (sixteenfold.overflow) {
        return CoordinateText(SignOf(v) ? -std::numeric_limits<float>::infinity()
                                        : std::numeric_limits<float>::infinity());
    }
    return CoordinateText(FloatOf(sixteenfold, SignOf(v)));
}

std::string FieldText(const PathNode& node, int index) {
    const float value = node.field(index);
    switch (index) {
        case kFieldX:
        case kFieldY:
        case kFieldZ: return FileCoordinateText(value);
        case kFieldWideness:
        case kFieldFlag5: return CoordinateText(value);  // real numbers to the game
        default: return IntegerText(value);
    }
}

std::string NodeLine(const PathNode& node) {
    std::string line = "\t";
    for (int index = 0; index < PathNode::kFieldCount; ++index) {
        if (index != 0) line += ", ";
        line += FieldText(node, index);
    }
    return line + "\r\n";
}

}  // namespace

std::string FormatCoordinate(float value) { return CoordinateText(value); }

std::string WritePathFile(const PathNetwork& net, WriteProgress* progress) {
    std::string file;
    for (const char* line : {"# IPL generated from Max file paths.max", "inst", "end", "cull", "end", "pick", "end", "path"}) {
        file += line;
        file += "\r\n";
    }
    // A count outside the table is taken as far as the table goes.
    int count = net.objectCount;
    if (count < 0) count = 0;
    if (count > PathNetwork::kCapacity) count = PathNetwork::kCapacity;
    if (progress != nullptr) progress->SetProgressRange(static_cast<std::int16_t>(count));
    for (int number = 1; number <= count; ++number) {
        if (progress != nullptr) progress->SetProgressPosition(number);
        const PathObject& object = net.objects[number];
        std::string header;
        switch (object.type) {
            case ObjectType::Ped: header = "0, -1"; break;
            case ObjectType::Car: header = "1, -1"; break;
            case ObjectType::Boat: header = "2, -1"; break;
            default: continue;  // None, or no type at all: nothing written
        }
        file += header + "\r\n";
        for (const PathNode& node : object.nodes) file += NodeLine(node);
    }
    return file + "end\r\n";
}

}  // namespace vantrel::ipl_reference
