// vantrel-ipl export FILE OUT: reads FILE by Load's rules and writes OUT as
// Export does (OUT replaced atomically; it may be FILE itself).
#include <cstdio>
#include <memory>
#include <string>

#include "commands.h"
#include "model/ipl_file.h"

namespace vantrel::tool {

int RunExport(const Args& args, const Options& options) {
    if (args.size() != 2 || args[0].empty() || args[1].empty() ||
        (args[0].size() > 1 && args[0][0] == '-')) {
        std::fputs("usage: vantrel-ipl export FILE OUT\n", stderr);
        return 2;
    }
    if (!NoInterruptedSave(args[0], options) || !NoInterruptedSave(args[1], options)) return 2;
    auto net = std::make_unique<PathNetwork>();
    ReadOutcome outcome;
    std::string error;
    if (!ReadPathFile(args[0], *net, ReadRules::Load, nullptr, outcome, error)) {
        std::fprintf(stderr, "vantrel-ipl: %s\n", error.c_str());
        return 2;
    }
    if (outcome.truncated && SameFile(args[0], args[1])) {
        // Written over itself, the objects that did not fit would be gone for good.
        std::fprintf(stderr,
                     "vantrel-ipl: %s holds more objects than the network can take (%d); it was left as it was\n",
                     args[0].c_str(), PathNetwork::kCapacity);
        return 2;
    }
    if (!WritePathFileTo(args[1], *net, nullptr, options.dataFolder, error)) {
        std::fprintf(stderr, "vantrel-ipl: %s\n", error.c_str());
        return 2;
    }
    if (outcome.truncated) {
        std::fprintf(stderr,
                     "vantrel-ipl: warning: %s holds more objects than the network can take; "
                     "only the first %d were written\n",
                     args[0].c_str(), PathNetwork::kCapacity);
        return 2;
    }
    return 0;
}

}  // namespace vantrel::tool
