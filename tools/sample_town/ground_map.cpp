// The ground picture of the sample town, drawn from the same layout as its
// paths: sea, beach, grass, city blocks, the canal, pavements and streets.
#include <algorithm>
#include <cmath>

#include "tools/sample_town/ground_colours.h"
#include "tools/sample_town/sample_town.h"
#include "tools/sample_town/town_layout.h"

namespace vantrel::sample {

namespace {

using namespace layout;

using namespace colours;

// Distance from v to the nearest street line, and whether v lies within the
// grid's reach along it.
float DistanceToStreet(float v) {
    const float k = std::round((v - kFirstStreet) / kStreetSpacing);
    const float nearest = kFirstStreet + std::clamp(k, 0.0f, kStreets - 1.0f) * kStreetSpacing;
    return std::fabs(v - nearest);
}

Rgb GroundAt(float x, float y) {
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const float reach = kGridEdge + kPavementHalfWidth;
    if (ax <= reach && ay <= reach) {
        const float street = std::min(DistanceToStreet(x), DistanceToStreet(y));
        if (street <= kStreetHalfWidth) return kAsphalt;
        if (street <= kPavementHalfWidth) return kPavement;
    }
    if (std::fabs(y - kCanalY) <= kCanalHalfWidth && ax <= kBeachHalf) return kCanal;
    if (ax <= reach && ay <= reach) return kBlock;
    if (ax <= kIslandHalf && ay <= kIslandHalf) return kGrass;
    if (ax <= kBeachHalf && ay <= kBeachHalf) return kBeach;
    return kSea;
}

void Put(RgbImage& image, int px, int py, Rgb c) {
    std::uint8_t* p = &image.rgb[(static_cast<size_t>(py) * image.width + px) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

void AppendLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

RgbImage DrawGroundMap(int size) {
    RgbImage image;
    image.width = size;
    image.height = size;
    image.rgb.resize(static_cast<size_t>(size) * size * 3);
    const float cell = 2 * kWorldHalf / static_cast<float>(size);
    for (int py = 0; py < size; ++py) {
        const float y = -kWorldHalf + (static_cast<float>(py) + 0.5f) * cell;
        for (int px = 0; px < size; ++px) {
            const float x = -kWorldHalf + (static_cast<float>(px) + 0.5f) * cell;
            Put(image, px, py, GroundAt(x, y));
        }
    }
    // White corners leave the colours the view draws over the map unchanged.
    for (int py : {0, size - 1}) {
        for (int px : {0, size - 1}) Put(image, px, py, kWhite);
    }
    return image;
}

std::string EncodeBmp(const RgbImage& image) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    constexpr std::uint32_t kHeaderBytes = 14 + 40;
    std::string out;
    out.reserve(kHeaderBytes + pixelBytes);

    out += "BM";
    AppendLe(out, kHeaderBytes + pixelBytes, 4);
    AppendLe(out, 0, 4);  // reserved
    AppendLe(out, kHeaderBytes, 4);

    AppendLe(out, 40, 4);  // BITMAPINFOHEADER
    AppendLe(out, static_cast<std::uint32_t>(image.width), 4);
    AppendLe(out, static_cast<std::uint32_t>(image.height), 4);  // positive: bottom row first
    AppendLe(out, 1, 2);   // planes
    AppendLe(out, 24, 2);  // bits per pixel
    AppendLe(out, 0, 4);   // no compression
    AppendLe(out, pixelBytes, 4);
    AppendLe(out, 2835, 4);  // 72 dpi
    AppendLe(out, 2835, 4);
    AppendLe(out, 0, 4);
    AppendLe(out, 0, 4);

    for (int py = 0; py < image.height; ++py) {
        for (int px = 0; px < image.width; ++px) {
            const std::uint8_t* p = &image.rgb[(static_cast<size_t>(py) * image.width + px) * 3];
            out.push_back(static_cast<char>(p[2]));  // blue, green, red
            out.push_back(static_cast<char>(p[1]));
            out.push_back(static_cast<char>(p[0]));
        }
        out.append(rowBytes - static_cast<std::uint32_t>(image.width) * 3, '\0');
    }
    return out;
}

}  // namespace vantrel::sample
