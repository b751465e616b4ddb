// The sample game folder: the town's path file where the game keeps its own,
// and an empty stand-in for the game's executable so the folder can be chosen.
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
    return SaveFileAtomically((maps / "paths.ipl").string(), SampleTownPathFile(), error) &&
           SaveFileAtomically((root / "gta-vc.exe").string(), "", error);
}

}  // namespace vantrel::sample
