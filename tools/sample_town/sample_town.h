// The sample town: a small demo network built with the editor's own
// operations (a street grid of Car paths with junction objects, Ped paths
// along the streets, a Boat canal and ring), the game folder it ships in, and
// the matching ground picture. Everything is deterministic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/path_network.h"

namespace vantrel::sample {

// Builds the town into `net`, which must be empty. Objects are joined where
// end nodes of neighbouring objects share their coordinates.
void BuildSampleTown(PathNetwork& net);

// The town's path file, as Export writes it.
std::string SampleTownPathFile();

// Writes outDir/data/maps/paths.ipl, creating the folders (the build puts
// the stand-in gta-vc.exe beside it). On failure returns false and sets `error`.
bool WriteSampleGame(const std::string& outDir, std::string& error);

// 24-bit RGB pixels, rows from the bottom of the picture up (as BMP holds them).
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, red first
};

// The town's ground seen from above: `size` x `size` pixels covering world
// (-2000, -2000)..(2000, 2000), bottom row at y = -2000. The four corner
// pixels are white.
RgbImage DrawGroundMap(int size);

// An uncompressed 24-bit BMP file of the image.
std::string EncodeBmp(const RgbImage& image);

}  // namespace vantrel::sample
