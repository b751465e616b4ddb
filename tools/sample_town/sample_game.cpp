// The sample game folder: the town's path file where the game keeps its own.
// Its gta-vc.exe is a program of its own (game_stand_in_main.cpp), which the
// build puts beside it.
#include <filesystem>
#include <memory>
#include <system_error>

#include "model/ipl_writer.h"
#include "tools/sample_town/sample_town.h"

namespace vantrel::sample {

std::string SampleTownPathFile() {
    auto net = std::make_unique<PathNetwork>();
    BuildSampleTown(*net);
    return WritePathFile(*net, nullptr);
}

bool WriteSampleGame(const std::string& outDir, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path root(outDir);
    const fs::path maps = root / "data" / "maps";
    std::error_code ec;
    fs::create_directories(maps, ec);
    if (ec) {
        error = "cannot create " + maps.string() + ": " + ec.message();
        return false;
    }
    return SaveFileAtomically((maps / "paths.ipl").string(), SampleTownPathFile(), error);
}

}  // namespace vantrel::sample
