// The colours of the sample town's ground picture.
#pragma once

#include <cstdint>

namespace vantrel::sample {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};

namespace colours {
constexpr Rgb kSea{38, 84, 150};
constexpr Rgb kCanal{52, 104, 168};
constexpr Rgb kBeach{214, 196, 140};
constexpr Rgb kGrass{92, 138, 74};
constexpr Rgb kBlock{176, 164, 144};
constexpr Rgb kPavement{168, 168, 162};
constexpr Rgb kAsphalt{68, 68, 74};
constexpr Rgb kWhite{255, 255, 255};
}  // namespace colours

}  // namespace vantrel::sample
