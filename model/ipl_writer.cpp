// The IPL writer: the fixed head, one header and twelve node lines per object
// that is not disabled, and the closing "end", all with CR LF line ends.
#include "model/ipl_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace vantrel {

namespace {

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

// Room for a truncated value's text: a sign and the 39 digits of the largest
// float's whole value; and for any one field's: a point and three decimals more.
constexpr std::size_t kTruncatedRoom = 40;
constexpr std::size_t kFieldRoom = kTruncatedRoom + 8;
// Room for one object: its header and twelve node lines of twelve fields.
constexpr std::size_t kObjectRoom = 8 + 12 * (1 + 12 * (kFieldRoom + 2) + 2);

// v truncated toward zero, written in decimal at `out`; returns the end.
// Within the 64-bit integer range through an integer; beyond it the float's
// integer value is written exactly (every float that large is a whole
// number), so it reads back unchanged.
char* WriteTruncated(char* out, float v) {
    const float whole = std::trunc(v);
    if (std::fabs(whole) < 9.2e18f) {
        return std::to_chars(out, out + kTruncatedRoom, static_cast<std::int64_t>(whole)).ptr;
    }
    return std::to_chars(out, out + kTruncatedRoom, static_cast<double>(whole),
                         std::chars_format::fixed, 0)
        .ptr;
}

// A whole number in the 32-bit range; a single digit, the commonest field of
// all, directly.
char* WriteInt32(char* out, std::int32_t n) {
    if (static_cast<std::uint32_t>(n) < 10) {
        *out = static_cast<char>('0' + n);
        return out + 1;
    }
    return std::to_chars(out, out + kTruncatedRoom, n).ptr;
}

// Within the 32-bit range the conversion itself truncates toward zero; NaN
// and the infinities fail the range test and take the general way.
bool InInt32Range(float v) { return v > -2147483648.0f && v < 2147483648.0f; }

char* WriteIntegerField(char* out, float v) {
    if (InInt32Range(v)) return WriteInt32(out, static_cast<std::int32_t>(v));
    return WriteTruncated(out, Sanitize(v));
}

char* WriteCoordinate(char* out, float value) {
    // A whole value below 134218 in magnitude times 10, 100 and 1000 is exact
    // in a float, so its three digit steps all give 0 and no point is written.
    if (value > -134217.0f && value < 134217.0f) {
        const auto whole = static_cast<std::int32_t>(value);
        if (static_cast<float>(whole) == value) return WriteInt32(out, whole);
    }
    const float v = Sanitize(value);
    if (v < 0.0f && std::trunc(v) == 0.0f) *out++ = '-';
    out = WriteTruncated(out, v);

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
        *out++ = '.';
        for (int i = 0; i < kept; ++i) *out++ = digits[i];
    }
    return out;
}

char* WriteSeparator(char* out) {
    out[0] = ',';
    out[1] = ' ';
    return out + 2;
}

char* WriteNodeLine(char* out, const PathNode& node) {
    *out++ = '\t';
    out = WriteIntegerField(out, node.kind);
    out = WriteIntegerField(WriteSeparator(out), node.nextNode);
    out = WriteIntegerField(WriteSeparator(out), node.unknown);
    out = WriteCoordinate(WriteSeparator(out), Sanitize(node.x) * 16.0f);
    out = WriteCoordinate(WriteSeparator(out), Sanitize(node.y) * 16.0f);
    out = WriteCoordinate(WriteSeparator(out), Sanitize(node.z) * 16.0f);
    // Real numbers to the game (a width, a spawn rate): not truncated.
    out = WriteCoordinate(WriteSeparator(out), node.wideness);
    out = WriteIntegerField(WriteSeparator(out), node.flag1);
    out = WriteIntegerField(WriteSeparator(out), node.flag2);
    out = WriteIntegerField(WriteSeparator(out), node.flag3);
    out = WriteIntegerField(WriteSeparator(out), node.flag4);
    out = WriteCoordinate(WriteSeparator(out), node.flag5);
    out[0] = '\r';
    out[1] = '\n';
    return out + 2;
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

std::string FileCoordinateText(float value) { return FormatCoordinate(Sanitize(value) * 16.0f); }

std::string NodeFieldText(int field, float value) {
    char text[kFieldRoom];
    char* end = nullptr;
    switch (field) {
        case kFieldX:
        case kFieldY:
        case kFieldZ: end = WriteCoordinate(text, Sanitize(value) * 16.0f); break;
        case kFieldWideness:
        case kFieldFlag5: end = WriteCoordinate(text, value); break;
        default: end = WriteIntegerField(text, value); break;
    }
    return std::string(text, end);
}

std::string FormatCoordinate(float value) {
    char text[kFieldRoom];
    return std::string(text, WriteCoordinate(text, value));
}

std::string WritePathFile(const PathNetwork& net, WriteProgress* progress) {
    static constexpr std::string_view kHead =
        "# IPL generated from Max file paths.max\r\n"
        "inst\r\n"
        "end\r\n"
        "cull\r\n"
        "end\r\n"
        "pick\r\n"
        "end\r\n"
        "path\r\n";
    const int count = net.objectCount < 0 ? 0
                    : net.objectCount > PathNetwork::kCapacity ? PathNetwork::kCapacity
                                                               : net.objectCount;
    // Written in place; the room is made for the usual line length and grown
    // whenever less than one object's worst case is left.
    std::string out;
    out.resize(kHead.size() + static_cast<std::size_t>(count) * 13 * 64 + kObjectRoom);
    std::size_t used = kHead.copy(out.data(), kHead.size());
    if (progress) progress->SetProgressRange(static_cast<std::int16_t>(count));
    for (int i = 1; i <= count; ++i) {
        if (progress) progress->SetProgressPosition(i);
        const PathObject& object = net.objects[i];
        const char* header = HeaderLine(object.type);
        if (header == nullptr) continue;  // disabled objects are not written
        if (out.size() - used < kObjectRoom) out.resize(2 * out.size() + kObjectRoom);
        char* w = out.data() + used;
        const std::size_t headerLength = std::strlen(header);
        std::memcpy(w, header, headerLength);
        w += headerLength;
        for (const PathNode& node : object.nodes) w = WriteNodeLine(w, node);
        used = static_cast<std::size_t>(w - out.data());
    }
    if (out.size() - used < 8) out.resize(used + 8);
    std::memcpy(out.data() + used, "end\r\n", 5);
    out.resize(used + 5);
    return out;
}

void AppendObjectLines(std::string& out, const PathObject& object) {
    const char* header = HeaderLine(object.type);
    if (header == nullptr) return;
    const std::size_t used = out.size();
    out.resize(used + kObjectRoom);
    char* w = out.data() + used;
    const std::size_t headerLength = std::strlen(header);
    std::memcpy(w, header, headerLength);
    w += headerLength;
    for (const PathNode& node : object.nodes) w = WriteNodeLine(w, node);
    out.resize(static_cast<std::size_t>(w - out.data()));
}

}  // namespace vantrel
