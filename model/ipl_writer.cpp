// The IPL writer: the fixed head, one header and twelve node lines per object
// that is not disabled, and the closing "end", all with CR LF line ends.
#include "model/ipl_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace vantrel {

namespace {

constexpr char kEol[] = "\r\n";

// The game's own tools never write such values; they come only from hand-edited
// files or edits. An infinity is written as the largest finite float of its
// sign (what the reader makes of a too large number) and NaN as 0 (what the
// reader makes of "nan"), so every text written reads back as a finite value.
float Sanitize(float v) {
    if (std::isnan(v)) return 0.0f;
    if (std::isinf(v)) return v > 0 ? std::numeric_limits<float>::max()
                                     : -std::numeric_limits<float>::max();
    return v;
}

// v truncated toward zero, written in decimal. Within the 64-bit integer range
// through an integer; beyond it the float's integer value is written exactly
// (every float that large is a whole number), so it reads back unchanged.
void AppendTruncated(std::string& out, float v) {
    char buffer[64];
    const float whole = std::trunc(v);
    std::to_chars_result result;
    if (std::fabs(whole) < 9.2e18f) {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(whole));
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(whole),
                               std::chars_format::fixed, 0);
    }
    out.append(buffer, result.ptr);
}

void AppendIntegerField(std::string& out, float v) { AppendTruncated(out, Sanitize(v)); }

void AppendCoordinate(std::string& out, float value) {
    const float v = Sanitize(value);
    if (v < 0.0f && std::trunc(v) == 0.0f) out += '-';
    AppendTruncated(out, v);

    // Three decimals by repeated 32-bit multiplication, truncated. No product
    // is ever narrowed into a type it does not fit; once
    // a product leaves the float range (only for values above 3.4e37, which
    // are whole numbers anyway) the digit and those after it are 0.
    char digits[3];
    float f = std::fabs(v);
    for (char& digit : digits) {
        f = f * 10.0f;  // rounded to 32 bits at every step
        if (std::isinf(f)) {
            digit = '0';
            continue;
        }
        // Below 2^63 through an integer; above it every float is a whole
        // number and fmod is exact.
        const int d = f < 9.2e18f ? static_cast<int>(static_cast<std::uint64_t>(f) % 10)
                                  : static_cast<int>(std::fmod(f, 10.0f));
        digit = static_cast<char>('0' + d);
    }
    int kept = 3;
    while (kept > 0 && digits[kept - 1] == '0') --kept;
    if (kept > 0) {
        out += '.';
        out.append(digits, static_cast<std::size_t>(kept));
    }
}

void AppendNodeLine(std::string& out, const PathNode& node) {
    out += '\t';
    for (int i = 0; i < PathNode::kFieldCount; ++i) {
        if (i > 0) out += ", ";
        const float value = node.field(i);
        switch (i) {
            case kFieldX:
            case kFieldY:
            case kFieldZ:
                AppendCoordinate(out, Sanitize(value) * 16.0f);
                break;
            case kFieldWideness:
            case kFieldFlag5:
                // Real numbers to the game (a width, a spawn rate): not truncated.
                AppendCoordinate(out, value);
                break;
            default:
                AppendIntegerField(out, value);
                break;
        }
    }
    out += kEol;
}

const char* HeaderLine(ObjectType type) {
    switch (type) {
        case ObjectType::Car: return "1, -1\r\n";
        case ObjectType::Boat: return "2, -1\r\n";
        case ObjectType::Ped: return "0, -1\r\n";
        case ObjectType::None: break;
    }
    return nullptr;
}

}  // namespace

std::string FormatCoordinate(float value) {
    std::string out;
    AppendCoordinate(out, value);
    return out;
}

std::string WritePathFile(const PathNetwork& net, WriteProgress* progress) {
    std::string out;
    const int count = net.objectCount < 0 ? 0
                    : net.objectCount > PathNetwork::kCapacity ? PathNetwork::kCapacity
                                                               : net.objectCount;
    out.reserve(80 + static_cast<std::size_t>(count) * 13 * 64);
    out += "# IPL generated from Max file paths.max\r\n"
           "inst\r\n"
           "end\r\n"
           "cull\r\n"
           "end\r\n"
           "pick\r\n"
           "end\r\n"
           "path\r\n";
    if (progress) progress->SetProgressRange(static_cast<std::int16_t>(count));
    for (int i = 1; i <= count; ++i) {
        if (progress) progress->SetProgressPosition(i);
        const PathObject& object = net.objects[i];
        const char* header = HeaderLine(object.type);
        if (header == nullptr) continue;  // disabled objects are not written
        out += header;
        for (const PathNode& node : object.nodes) AppendNodeLine(out, node);
    }
    out += "end\r\n";
    return out;
}

}  // namespace vantrel
