// vantrel-gen-map OUT.BMP: writes the sample town's ground picture.
#include <cstdio>
#include <string>

#include "model/ipl_writer.h"
#include "tools/sample_town/sample_town.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vantrel-gen-map OUT.BMP\n", stderr);
        return 2;
    }
    constexpr int kSize = 1024;
    // The picture is drawn and encoded in memory before the file is written. At 1024 pixels a row
    // takes 3072 bytes, a multiple of 4, so EncodeBmp adds no padding.
    const std::string bytes = vantrel::sample::EncodeBmp(vantrel::sample::DrawGroundMap(kSize));
    std::string error;
    if (!vantrel::SaveFileAtomically(argv[1], bytes, error)) {
        std::fputs(("vantrel-gen-map: " + error + "\n").c_str(), stderr);
        return 1;
    }
    return 0;
}
