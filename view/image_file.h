// Reads a BMP (or any picture Qt decodes) into the record the ground texture
// upload wants: 24-bit RGB, rows packed without gaps, bottom row first.
#pragma once

#include <memory>
#include <vector>

namespace vantrel {

struct ImageRecord {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // width * height * 3 bytes, red, green, blue
};

// Null when the name is null, the file cannot be opened, or cannot be decoded.
std::unique_ptr<ImageRecord> LoadImageFile(const char* fileName);

}  // namespace vantrel
