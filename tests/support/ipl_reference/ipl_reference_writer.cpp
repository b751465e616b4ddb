// The reference writing: each text appended to a string as the format reads.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/support/ipl_reference/ipl_reference.h"

namespace vantrel::ipl_reference {

namespace {

float Sanitize(float v) {
    if (std::isnan(v)) return 0.0f;
    if (std::isinf(v)) return v > 0 ? std::numeric_limits<float>::max()
                                     : -std::numeric_limits<float>::max();
    return v;
}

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

void AppendCoordinate(std::string& out, float value) {
    const float v = Sanitize(value);
    if (v < 0.0f && std::trunc(v) == 0.0f) out += '-';
    AppendTruncated(out, v);
    char digits[3];
    float f = std::fabs(v);
    for (char& digit : digits) {
        f = f * 10.0f;
        if (std::isinf(f)) {
            digit = '0';
            continue;
        }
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
        if (i == kFieldX || i == kFieldY || i == kFieldZ) {
            AppendCoordinate(out, Sanitize(value) * 16.0f);
        } else if (i == kFieldWideness || i == kFieldFlag5) {
            AppendCoordinate(out, value);
        } else {
            AppendTruncated(out, Sanitize(value));
        }
    }
    out += "\r\n";
}

}  // namespace

std::string FormatCoordinate(float value) {
    std::string out;
    AppendCoordinate(out, value);
    return out;
}

std::string WritePathFile(const PathNetwork& net, WriteProgress* progress) {
    std::string out = "# IPL generated from Max file paths.max\r\ninst\r\nend\r\ncull\r\nend\r\npick\r\nend\r\npath\r\n";
    const int count = net.objectCount < 0 ? 0
                    : net.objectCount > PathNetwork::kCapacity ? PathNetwork::kCapacity
                                                               : net.objectCount;
    if (progress) progress->SetProgressRange(static_cast<std::int16_t>(count));
    for (int i = 1; i <= count; ++i) {
        if (progress) progress->SetProgressPosition(i);
        const PathObject& object = net.objects[i];
        const char* header = nullptr;  // none for None, nor for a value outside the type
        if (object.type == ObjectType::Car) header = "1, -1\r\n";
        if (object.type == ObjectType::Boat) header = "2, -1\r\n";
        if (object.type == ObjectType::Ped) header = "0, -1\r\n";
        if (header == nullptr) continue;
        out += header;
        for (const PathNode& node : object.nodes) AppendNodeLine(out, node);
    }
    out += "end\r\n";
    return out;
}

}  // namespace vantrel::ipl_reference
