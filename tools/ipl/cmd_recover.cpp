// vantrel-ipl recover [--keep] [FILE]: settles a save that was killed while
// it wrote FILE in place, by putting the old contents back or keeping FILE as
// it is; without FILE, lists the files waiting for that.
#include <cstdio>
#include <optional>
#include <string>

#include "commands.h"
#include "model/recovery.h"

namespace vantrel::tool {

bool NoInterruptedSave(const std::string& file, const Options& options) {
    if (options.dataFolder.empty()) return true;
    // A copy kept for another file that had this name does not stop a write of this one.
    const std::optional<InterruptedSave> save = FindInterruptedSave(options.dataFolder, file);
    if (!save || !save->sameFile) return true;
    std::fprintf(stderr,
                 "vantrel-ipl: %s: an earlier save of it did not finish, so it may hold part of the new file and "
                 "part of the old; 'vantrel-ipl recover %s' puts the old file back, 'vantrel-ipl recover --keep "
                 "%s' keeps it as it is\n",
                 file.c_str(), file.c_str(), file.c_str());
    return false;
}

int RunRecover(const Args& args, const Options& options) {
    bool keep = false;
    std::string file;
    for (const std::string& arg : args) {
        // A second --keep fails this test and, as it starts with a dash, the next one too, so it
        // ends in the usage error, as do a second file name and an empty argument.
        if (arg == "--keep" && !keep) {
            keep = true;
        } else if (file.empty() && !arg.empty() && arg.front() != '-') {
            file = arg;
        } else {
            std::fputs("usage: vantrel-ipl recover [--keep] [FILE]\n", stderr);
            return 2;
        }
    }
    if (options.dataFolder.empty()) {
        std::fputs("vantrel-ipl: no data folder is known; name one with --data-folder\n", stderr);
        return 2;
    }
    if (file.empty()) {
        // The list form changes nothing, so --keep has no file to apply to and is refused.
        if (keep) {
            std::fputs("usage: vantrel-ipl recover [--keep] [FILE]\n", stderr);
            return 2;
        }
        for (const InterruptedSave& save : FindInterruptedSaves(options.dataFolder)) {
            std::printf("%s\n", save.target.c_str());
        }
        // Flushing here lets a failed write reach the exit status; left to the exit of the
        // process, it would come after the status was chosen.
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    const std::optional<InterruptedSave> save = FindInterruptedSave(options.dataFolder, file);
    if (!save) {
        std::fprintf(stderr, "vantrel-ipl: %s: no save of it is waiting to be recovered\n", file.c_str());
        return 2;
    }
    std::string error;
    // Exactly one of the two calls runs, and either one leaves its reason in error when it returns
    // false.
    if (!(keep ? DiscardInterruptedSave(*save, error) : RestoreInterruptedSave(*save, error))) {
        std::fprintf(stderr, "vantrel-ipl: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

}  // namespace vantrel::tool
