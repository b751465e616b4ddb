// vantrel-gen-sample OUTDIR: writes the sample game folder.
#include <cstdio>
#include <string>

#include "tools/sample_town/sample_town.h"

int main(int argc, char** argv) {
    // Anything but one argument exits 2 before the folder is written to; a failure while writing
    // exits 1 with the reason from error.
    if (argc != 2) {
        std::fputs("usage: vantrel-gen-sample OUTDIR\n", stderr);
        return 2;
    }
    std::string error;
    if (!vantrel::sample::WriteSampleGame(argv[1], error)) {
        std::fputs(("vantrel-gen-sample: " + error + "\n").c_str(), stderr);
        return 1;
    }
    return 0;
}
