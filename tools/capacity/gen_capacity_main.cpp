// vantrel-gen-capacity SEED OUT: writes the capacity-size network of SEED.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "model/ipl_file.h"
#include "tools/capacity/capacity_network.h"

// Turns SEED into a network through FillCapacityNetwork and writes it to OUT, returning 2 on wrong
// arguments or a failed write.
int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    const char* seedText = argc == 3 ? argv[1] : "";
    const char* seedEnd = seedText + std::strlen(seedText);
    const auto parsed = std::from_chars(seedText, seedEnd, seed);
    // The number must fill the whole text: from_chars reads 12 from "12x" but stops at the x,
    // which is refused.
    if (argc != 3 || parsed.ec != std::errc() || parsed.ptr != seedEnd || seedText == seedEnd) {
        std::fputs("usage: vantrel-gen-capacity SEED OUT\n", stderr);
        return 2;
    }
    auto net = std::make_unique<vantrel::PathNetwork>();
    vantrel::capacity::FillCapacityNetwork(*net, seed);
    std::string error;
    if (!vantrel::WritePathFileTo(argv[2], *net, nullptr, std::string(), error)) {
        std::fprintf(stderr, "vantrel-gen-capacity: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
